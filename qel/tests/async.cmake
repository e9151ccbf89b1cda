qel_add_test(async_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/async/AsynchronousBankTest.cpp
  LIBS qel::qel
)
