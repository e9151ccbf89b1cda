qel_add_test(render_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/render/GLContextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/PolygonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/RendererInterfaceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/RendererRunTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/RendererTest.cpp
  LIBS qel::qel qel::glcontext
)
