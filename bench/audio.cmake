add_executable(bench_audio ${CMAKE_CURRENT_LIST_DIR}/WaveLoadBench.cpp)
target_link_libraries(bench_audio PRIVATE qel::qel PkgConfig::SNDFILE benchmark::benchmark
  benchmark::benchmark_main)
