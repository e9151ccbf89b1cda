qel_add_test(qel_bank_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bank/BankFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bank/DataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bank/MacBankTest.cpp
  LIBS qel::qel
)
