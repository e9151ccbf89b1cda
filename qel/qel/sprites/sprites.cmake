# Sprites (textures cut into frames) and fonts (sprites whose frames are glyphs).
qel_area(sprites USES math core parse image async render FILES
  Font.cpp
  Font.h
  Font_draw.cpp
  Font_widths.cpp
  Sprite.cpp
  Sprite.h
)
