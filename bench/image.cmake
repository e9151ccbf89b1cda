add_executable(bench_image
  ${CMAKE_CURRENT_LIST_DIR}/ImageDecodeBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../qel/tests/image/ImageFiles.cpp
)
target_include_directories(bench_image PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../qel/tests/image)
target_link_libraries(bench_image PRIVATE qel::qel PNG::PNG PkgConfig::TURBOJPEG
  benchmark::benchmark benchmark::benchmark_main)
