
add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RawQuadProgram.cpp)
target_link_libraries(bench_render PRIVATE qel::qel qel::glcontext benchmark::benchmark
  benchmark::benchmark_main)

# SDL2's batched renderer and SFML's vertex array are the baselines of this
# benchmark only.
add_executable(bench_sprite_batch ${CMAKE_CURRENT_LIST_DIR}/SpriteBatchBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlxCurrent.cpp)
target_link_libraries(bench_sprite_batch PRIVATE qel::qel qel::glcontext SDL2::SDL2
  sfml-graphics OpenGL::GLX benchmark::benchmark benchmark::benchmark_main)
