qel_add_test(render_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/render/GLContextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/PixelAlignedTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/PolygonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/RendererInterfaceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/RendererRunTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/RendererTest.cpp
  LIBS qel::qel qel::test_helpers qel::glcontext
)
# A context older than OpenGL 3.2 cannot hold sprites back: each is drawn at
# once, and the pictures are those of the draws made one by one.
if(QEL_TESTS)
  add_test(NAME render.old_context_draws_one_by_one COMMAND render_tests
    --gtest_filter=RendererGL2RunTest.HeldSprites*:RendererGL2RunTest.AString*:RendererGL2RunTest.ANodeDrawing*)
  set_tests_properties(render.old_context_draws_one_by_one PROPERTIES
    ENVIRONMENT "MESA_GL_VERSION_OVERRIDE=2.1;MESA_GLSL_VERSION_OVERRIDE=120")
endif()
