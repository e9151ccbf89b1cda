add_executable(bench_world ${CMAKE_CURRENT_LIST_DIR}/WorldBench.cpp)
target_link_libraries(bench_world PRIVATE qel::qel qel::glcontext qel::pngfile
  benchmark::benchmark benchmark::benchmark_main)
