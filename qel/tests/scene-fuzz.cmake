# The core and the node classes, compiled into each fuzzer below so that the
# sanitizers and the coverage see inside them.
set(fuzz_node_sources ${QEL_PARSE_SOURCES} ${QEL_CORE_SOURCES})
foreach(file math/MatrixBuilders math/MatrixMath sprites/DeferredDeletion sprites/Listener sprites/Mesh
        sprites/Node sprites/Node_write sprites/NodeFactory sprites/NodeWalk sprites/Polygon
        sprites/Renderer)
  list(APPEND fuzz_node_sources ${PROJECT_SOURCE_DIR}/qel/qel/${file}.cpp)
endforeach()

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
qel_add_fuzzer(fuzz_scenechange
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz/SceneChangeFuzz.cpp
    ${fuzz_node_sources}
    ${PROJECT_SOURCE_DIR}/qel/qel/macbank/AsynchronousBank.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/macbank/ForwardingAsynchronousBank.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Actor.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Animation.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Animator.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Button.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Font.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Font_draw.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Font_widths.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Integer.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Layer.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Sprite.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Text.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/World.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/World_events.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/World_read.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/World_sound.cpp
  LIBS qel::qel
)
