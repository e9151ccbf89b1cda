qel_add_test(world_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/world/ActorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/TextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/WorldDoubles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/WorldStopTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/WorldTest.cpp
  LIBS qel::qel
)
