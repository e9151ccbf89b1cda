qel_add_test(qel_core_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/core/CheckerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ContainerPropertyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/LiteralsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ParserTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ReferenceParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/SerializableTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/StopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/TreeText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/ValuePropertyTest.cpp
  LIBS qel::qel
)
