include(${PROJECT_SOURCE_DIR}/cmake/FontSheets.cmake)

# SFML's text is the baseline of the text node.
add_executable(bench_sprites ${CMAKE_CURRENT_LIST_DIR}/FontBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RawQuadProgram.cpp ${CMAKE_CURRENT_LIST_DIR}/GlxCurrent.cpp)
target_link_libraries(bench_sprites PRIVATE qel::qel qel::glcontext sfml-graphics OpenGL::GLX
  benchmark::benchmark benchmark::benchmark_main)
target_compile_definitions(bench_sprites PRIVATE QEL_FONT_SHEETS="${QEL_FONT_SHEETS}")
add_dependencies(bench_sprites qel_font_sheets)
