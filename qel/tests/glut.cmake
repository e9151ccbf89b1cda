qel_add_test(glut_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/glut/GlutInputTest.cpp
  LIBS qel::glut
)
