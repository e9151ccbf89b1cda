# The font-sheet model: the editor's document content, without Qt.
add_library(fontsheet_model STATIC ${CMAKE_CURRENT_LIST_DIR}/Model.cpp)
target_include_directories(fontsheet_model PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(fontsheet_model PUBLIC qel::qel)

qel_add_test(model_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tests/ModelTest.cpp
  LIBS fontsheet_model)
