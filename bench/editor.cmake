if(TARGET fontsheet_lib)
  add_executable(bench_editor ${CMAKE_CURRENT_LIST_DIR}/EditorBench.cpp)
  target_link_libraries(bench_editor PRIVATE fontsheet_lib benchmark::benchmark)
endif()

# Not timed: how closely plain and distance-field sheets follow the typeface
# drawn at the size they are shown; exits with 1 when the field misses its
# targets.
if(TARGET fontsheet_lib)
  add_executable(bench_field_quality ${CMAKE_CURRENT_LIST_DIR}/FieldQuality.cpp)
  target_link_libraries(bench_field_quality PRIVATE fontsheet_lib qel::glcontext)
  if(QEL_TESTS)
    add_test(NAME bench.field_quality COMMAND bench_field_quality)
  endif()
endif()
