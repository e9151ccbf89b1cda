# Sprites (textures cut into frames) and fonts (sprites whose frames are glyphs).
qel_area(sprites USES math core image async render HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/sprites/EffectKeys.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Font.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Sprite.h
)
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sprites/EffectKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Font_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Font_field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Font_widths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Sprite.cpp
)
