qel_add_test(world_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/world/ActorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/ButtonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/DescribedFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/TextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/WorldChangeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/WorldDoubles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/WorldDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/WorldMemoryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/WorldStopTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/WorldTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/world/WrittenTextCheckTest.cpp
  LIBS qel::qel qel::test_helpers qel::glcontext qel::pngfile OpenGL::OpenGL
)
# The reference's game, whose world file a test reads.
target_compile_definitions(world_tests PRIVATE QEL_DOCS_GAME="${PROJECT_SOURCE_DIR}/docs/game")
