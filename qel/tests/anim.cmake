qel_add_test(anim_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/anim/AnimatorTest.cpp
  LIBS qel::qel
)
