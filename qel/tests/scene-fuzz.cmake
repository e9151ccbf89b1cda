# The areas up to the node classes and the type-name factory, compiled into
# each fuzzer below so that the sanitizers and the coverage see inside them.
set(fuzz_node_sources ${QEL_MATH_SOURCES} ${QEL_PARSE_SOURCES} ${QEL_CORE_SOURCES}
    ${QEL_SCENE_SOURCES} ${QEL_RENDER_SOURCES} ${PROJECT_SOURCE_DIR}/qel/qel/sprites/NodeFactory.cpp)

# Node trees read from arbitrary bytes through the type-name factory, drawn,
# fed events and destroyed. The node classes that the factory makes beyond
# Node and Polygon come from the library, uninstrumented.
qel_add_fuzzer(fuzz_nodetree
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz/NodeTreeFuzz.cpp
    ${fuzz_node_sources}
  LIBS qel::qel
)
# A world changed while it runs, from arbitrary bytes: events, draws and
# animation steps whose handlers, delegates, hooks and draws delete, clear,
# add, move and remove nodes, remove sprites and fonts and queue loads. The
# scene classes are compiled here, so that the sanitizers see inside them.
set(scene_change_sources ${fuzz_node_sources} ${QEL_ASYNC_SOURCES} ${QEL_ANIM_SOURCES}
    ${QEL_SPRITES_SOURCES} ${QEL_WORLD_SOURCES})
list(REMOVE_DUPLICATES scene_change_sources)
qel_add_fuzzer(fuzz_scenechange
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz/SceneChangeFuzz.cpp
    ${scene_change_sources}
  LIBS qel::qel
)
