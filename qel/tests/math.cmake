qel_add_test(qel_math_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/math/ClockRandomTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/ColorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/MatrixBuildersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/MatrixMathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/math/ScalarTest.cpp
  LIBS qel::qel
)
