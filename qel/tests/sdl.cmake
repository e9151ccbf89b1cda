qel_add_test(sdl_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlInputTest.cpp
  LIBS qel::sdl
)
