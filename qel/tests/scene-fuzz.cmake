# Node trees read from arbitrary bytes through the type-name factory, drawn,
# fed events and destroyed. The node classes that the factory makes beyond
# Node and Polygon come from the library, uninstrumented.
qel_add_fuzzer(fuzz_nodetree
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz/NodeTreeFuzz.cpp
    ${QEL_CORE_SOURCES}
    ${PROJECT_SOURCE_DIR}/qel/qel/MatrixBuilders.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/MatrixMath.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Listener.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Mesh.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Node.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/NodeFactory.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/NodeWalk.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Polygon.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/sprites/Renderer.cpp
  LIBS qel::qel
)
