qel_add_test(glut_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/glut/GlutInputTest.cpp
  LIBS qel::glut qel::test_helpers
)

# A world made the binding's current listener takes a real click.
add_executable(click_button ${CMAKE_CURRENT_LIST_DIR}/glut/click_button.cpp)
target_link_libraries(click_button PRIVATE qel::glut qel::pngfile PkgConfig::GLUT)
add_test(NAME glut.click_button_in_a_window
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/glut/click_button.sh $<TARGET_FILE:click_button>
          ${CMAKE_CURRENT_BINARY_DIR}/click_button_files)
set_tests_properties(glut.click_button_in_a_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
if(QEL_SANITIZE)
  # Mesa's GLX driver leaves about a kilobyte behind when freeglut closes the
  # display, in modules unloaded by then (a bare freeglut program shows the
  # same); the engine's own memory is checked by the tests above.
  set_tests_properties(glut.click_button_in_a_window PROPERTIES ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
endif()
