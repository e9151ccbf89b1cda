target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/macbank/Data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/MacBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/WholeFile.cpp
)
