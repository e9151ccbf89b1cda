qel_add_test(sdl_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlInputTest.cpp
  LIBS qel::sdl
)

# Words of three scripts typed through the X server reach a world's
# TextInput as UTF-8.
add_executable(type_text ${CMAKE_CURRENT_LIST_DIR}/sdl/type_text.cpp)
target_link_libraries(type_text PRIVATE qel::sdl OpenGL::GL)
add_test(NAME sdl.type_text_in_a_window
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/sdl/type_text.sh $<TARGET_FILE:type_text>)
set_tests_properties(sdl.type_text_in_a_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
if(QEL_SANITIZE)
  # libdbus, which SDL's X11 video loads, and Mesa's GLX driver, in modules
  # unloaded by the time the process ends, leave about a kilobyte behind (a
  # bare SDL2 program that opens and closes a window shows the same report);
  # the binding's own memory is checked for leaks by sdl_tests above.
  set_tests_properties(sdl.type_text_in_a_window PROPERTIES ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
endif()
# Without a display the window says why and the program ends with status 1.
add_test(NAME sdl.no_display_says_why
  COMMAND sh -c "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \"$1\" 2>&1; echo \"exit status $?\""
          sh $<TARGET_FILE:type_text>)
set_tests_properties(sdl.no_display_says_why PROPERTIES
  PASS_REGULAR_EXPRESSION "Cannot open a window: no display is set.*exit status 1")
# A driver without the context the renderers need (Mesa told to offer only
# OpenGL 2.0): the window says what it asked for and why it has none.
add_test(NAME sdl.no_context_says_why
  COMMAND sh -c "command -v xvfb-run > /dev/null || { echo 'SKIPPED: xvfb-run is not installed'; exit 77; }
    MESA_GL_VERSION_OVERRIDE=2.0 xvfb-run -a \"$1\" 2>&1; echo \"exit status $?\"" sh $<TARGET_FILE:type_text>)
set_tests_properties(sdl.no_context_says_why PROPERTIES SKIP_RETURN_CODE 77
  PASS_REGULAR_EXPRESSION "asked for version 2.1 or later with the compatibility profile, which both renderers need; SDL says: .*exit status 1")
