if(TARGET fontsheet_lib)
  add_executable(bench_editor ${CMAKE_CURRENT_LIST_DIR}/EditorBench.cpp)
  target_link_libraries(bench_editor PRIVATE fontsheet_lib benchmark::benchmark)
endif()
