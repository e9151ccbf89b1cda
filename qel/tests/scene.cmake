qel_add_test(scene_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scene/ListenerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene/NodeTest.cpp
  LIBS qel::qel
)
