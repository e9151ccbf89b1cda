add_executable(bench_image ${CMAKE_CURRENT_LIST_DIR}/ImageDecodeBench.cpp)
target_link_libraries(bench_image PRIVATE qel::qel qel::test_helpers PNG::PNG
  benchmark::benchmark benchmark::benchmark_main)
