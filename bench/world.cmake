# The big world, shared by the world benchmarks and the frame-time benchmark,
# and written to a folder by write_big_world for `qelview --snapshot --frames`.
add_library(qel_big_world STATIC ${CMAKE_CURRENT_LIST_DIR}/BigWorld.cpp)
target_include_directories(qel_big_world PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qel_big_world PUBLIC qel::qel PRIVATE qel::pngfile)

add_executable(write_big_world ${CMAKE_CURRENT_LIST_DIR}/write_big_world.cpp)
target_link_libraries(write_big_world PRIVATE qel_big_world)

add_executable(bench_world ${CMAKE_CURRENT_LIST_DIR}/WorldBench.cpp)
target_link_libraries(bench_world PRIVATE qel::qel qel::glcontext qel_big_world
  benchmark::benchmark benchmark::benchmark_main)
