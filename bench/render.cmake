
add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RawQuadProgram.cpp)
target_link_libraries(bench_render PRIVATE qel::qel qel::glcontext benchmark::benchmark
  benchmark::benchmark_main)
