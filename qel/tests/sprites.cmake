include(${PROJECT_SOURCE_DIR}/cmake/FontSheets.cmake)

qel_add_test(sprites_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sprites/FontCharactersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprites/FontDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprites/FontFieldDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprites/FontFieldTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprites/FontOldDescriptionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprites/FontTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprites/GlyphDrawsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprites/SheetFontTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprites/SpriteDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprites/SpriteTest.cpp
  LIBS qel::qel qel::test_helpers qel::glcontext OpenGL::OpenGL
)
# The bridge test reads the sheets that the editor exports at build time.
if(TARGET sprites_tests)
  add_dependencies(sprites_tests qel_font_sheets)
  target_compile_definitions(sprites_tests PRIVATE QEL_FONT_SHEETS="${QEL_FONT_SHEETS}"
    QEL_SPRITES_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/sprites/data")
endif()
