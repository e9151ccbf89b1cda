add_executable(bench_anim ${CMAKE_CURRENT_LIST_DIR}/AnimatorBench.cpp)
target_link_libraries(bench_anim PRIVATE qel::qel benchmark::benchmark)
