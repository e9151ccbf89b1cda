# qelview's frame loop, shared with the program; built with the tools.
if(QEL_TOOLS)
  add_executable(bench_qelview ${CMAKE_CURRENT_LIST_DIR}/QelviewBench.cpp)
  target_link_libraries(bench_qelview PRIVATE qelview_viewer qel_big_world qel::glcontext
    benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(bench_qelview PRIVATE
    QELVIEW_DEMO_WORLD="$<TARGET_FILE_DIR:qelview>/../share/qelview/demo/world.txt")
  add_dependencies(bench_qelview qelview_data)
endif()
