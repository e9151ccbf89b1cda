# Sprites (textures cut into frames) and fonts (sprites whose frames are glyphs).
qel_area(sprites USES math core parse image async render FILES
  EffectKeys.cpp
  EffectKeys.h
  Font.cpp
  Font.h
  Font_blank.cpp
  Font_draw.cpp
  Font_field.cpp
  Font_widths.cpp
  Sprite.cpp
  Sprite.h
)
