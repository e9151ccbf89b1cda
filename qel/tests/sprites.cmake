include(${PROJECT_SOURCE_DIR}/cmake/FontSheets.cmake)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)

qel_add_test(sprites_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sprites/FontTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprites/SpriteTest.cpp
  LIBS qel::qel qel::glcontext OpenGL::OpenGL
)
