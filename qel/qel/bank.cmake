qel_area(bank USES core HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/macbank/Bank.h
  ${CMAKE_CURRENT_LIST_DIR}/macbank/Data.h
  ${CMAKE_CURRENT_LIST_DIR}/macbank/MacBank.h
  ${CMAKE_CURRENT_LIST_DIR}/macbank/WholeFile.h
)
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/macbank/Data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/MacBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/WholeFile.cpp
)
