# The SDL2 binding's cost per event beside the GLUT binding's.
add_executable(bench_input ${CMAKE_CURRENT_LIST_DIR}/InputBindingBench.cpp)
target_link_libraries(bench_input PRIVATE qel::sdl qel::glut benchmark::benchmark)
