# qelview --snapshot must keep drawing the demo world as the committed
# picture shows, with either renderer.
set(demo_world ${data}/demo/world.txt)
foreach(renderer gl1 gl2)
  set(flags)
  if(renderer STREQUAL gl1)
    set(flags --gl1)
  endif()
  qel_picture_test(tool.qelview.${renderer} ${CMAKE_CURRENT_SOURCE_DIR}/demo/qelview.png
    ${CMAKE_CURRENT_BINARY_DIR}/qelview_${renderer}.png
    qelview ${flags} --snapshot ${CMAKE_CURRENT_BINARY_DIR}/qelview_${renderer}.png ${demo_world})
endforeach()

# qelview_expect(NAME STATUS PRINTS ARGS...): the test tool.qelview.NAME
# runs qelview with ARGS and expects the exit status and a match for PRINTS.
function(qelview_expect name status prints)
  list(JOIN ARGN "|" arguments)
  add_test(NAME tool.qelview.${name}
    COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:qelview>|${arguments}"
            -DSTATUS=${status} "-DPRINTS=${prints}" -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/expect.cmake)
endfunction()

# Bad input: a path or a world written here, each with its exit status and
# what qelview must say.
set(bad ${CMAKE_CURRENT_BINARY_DIR}/bad)
file(WRITE ${bad}/junk.txt "this is no world { ] \"type\" :\n")
file(WRITE ${bad}/sprite.txt "{ \"type\" : \"Sprite\", \"name\" : \"lonely\" }\n")
file(WRITE ${bad}/missing-image.txt
  "{ \"type\" : \"World\", \"sprites\" : [ { \"type\" : \"Sprite\", \"name\" : \"gone\",\n"
  "  \"file\" : \"sprites/gone.png\" } ],\n"
  "  \"children\" : [ { \"type\" : \"Actor\", \"spriteName\" : \"gone\" } ] }\n")
file(WRITE ${bad}/missing-sound.txt
  "{ \"type\" : \"World\", \"sounds\" : [ { \"type\" : \"Sound\", \"name\" : \"gone\",\n"
  "  \"file\" : \"sounds/gone.wav\" } ] }\n")
set(snapshot --snapshot ${bad}/out.png)
qelview_expect(bad_input.missing_file 1
  "cannot read the world file .*nowhere.txt: No such file or directory" ${snapshot} ${bad}/nowhere.txt)
qelview_expect(bad_input.directory 1 "bad is a directory, not a world file" ${snapshot} ${bad})
qelview_expect(bad_input.junk 1 "junk.txt is not a world file" ${snapshot} ${bad}/junk.txt)
qelview_expect(bad_input.not_a_world 1 "sprite.txt is not a world file" ${snapshot} ${bad}/sprite.txt)
qelview_expect(bad_input.missing_image 0 "Image source failed for sprites/gone.png"
  ${snapshot} ${bad}/missing-image.txt)
qelview_expect(bad_input.missing_sound 1 "File not found: .*sounds/gone.wav"
  ${snapshot} ${bad}/missing-sound.txt)

# Faults of the description text, named where they are, for every file read;
# they fail --check, while the viewer reads the world all the same.
file(WRITE ${bad}/faults.txt
  "{ \"type\" : \"World\", \"name\" : \"faults\"\n"
  "  \"children\" : [ { \"type\" : \"Node\" } { \"type\" : \"Node\" }\n"
  "}\n")
file(WRITE ${bad}/truncated.txt "{ \"type\" : \"World\", \"name\" : \"cut\", \"children\" : [ { \"type\" : \"No")
set(faults "faults.txt:2:3: missing ',' or ':' before this value\n.*faults.txt:2:16: '\\[' is never closed: the '}' at 3:1 closes the '{' around it\n.*faults.txt:2:38: missing ','")
qelview_expect(check.faults 1 "${faults}" --check ${bad}/faults.txt)
qelview_expect(check.faults_load 0 "${faults}" --check-loads ${bad}/faults.txt)
qelview_expect(check.faults_in_snapshot 0 "${faults}" ${snapshot} ${bad}/faults.txt)
qelview_expect(check.clean_demo 0 "^$" --check ${demo_world})
# Description files named by a world: checked too, and named with the world
# when missing.
file(WRITE ${bad}/described.txt "{ \"type\" : \"World\", \"sprites\" : [ \"desc/broken.font\" ] }\n")
file(WRITE ${bad}/desc/broken.font "{ \"type\" : \"Font\", \"name\" : \"f\" \"file\" : \"f.png\" }\n")
file(WRITE ${bad}/no-description.txt "{ \"type\" : \"World\", \"sounds\" : [ \"none.sound\" ] }\n")
qelview_expect(check.described_file 1 "desc/broken.font:1:33: missing ','"
  --check ${bad}/described.txt)
qelview_expect(check.missing_description 1
  "no-description.txt: the description file none.sound named in its \"sounds\" is not there"
  --check ${bad}/no-description.txt)
# What the viewer draws or plays without: a picture or the music missing.
file(WRITE ${bad}/missing-music.txt
  "{ \"type\" : \"World\", \"music\" : { \"type\" : \"Music\", \"file\" : \"sounds/gone.ogg\" } }\n")
qelview_expect(check.missing_image 1 "Image source failed for sprites/gone.png"
  --check ${bad}/missing-image.txt)
qelview_expect(check.missing_music 1 "Music goes silent: .*sounds/gone.ogg"
  --check ${bad}/missing-music.txt)
qelview_expect(check.truncated 1
  "truncated.txt:1:63: string never closed.*truncated.txt is not a world file" --check ${bad}/truncated.txt)

# The command line: help says what the program does; a wrong line names the fault.
qelview_expect(command_line.help 0 "Usage: qelview.*--snapshot OUT.png.*--gl1.*--frames N" --help)
qelview_expect(command_line.unknown_option 1 "unknown option --fast" --fast)
qelview_expect(command_line.no_world 1 "no world file given" --gl1)
qelview_expect(command_line.bad_size 1 "a size is WIDTHxHEIGHT, not big"
  --snapshot out.png --size big w.txt)
qelview_expect(command_line.negative_size 1 "--size -5 is not a count from 1 to 1000000"
  --snapshot out.png --size -5x10 w.txt)
qelview_expect(command_line.frames_beyond_a_count 1 "--frames 99999999999 is not a count"
  --snapshot out.png --frames 99999999999 w.txt)
qelview_expect(command_line.size_beyond_gl 1 "600000 x 400 pixels is larger than this OpenGL draws"
  --snapshot ${bad}/out.png --size 600000x400 ${demo_world})

# The wiring, with the world fed by the GLUT binding's callbacks.
qel_add_test(qelview_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/ViewerTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/FileWatchTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/FontMeasureTest.cpp
  LIBS qelview_viewer qel::glut qel::glcontext)
target_compile_definitions(qelview_tests PRIVATE QELVIEW_DEMO_WORLD="${demo_world}")
add_dependencies(qelview_tests qelview_data)

# Closing the window while a world loads: a world of 20,000 sprites over the
# demo's critter sheet loads for well over the second the test waits.
add_executable(qelview_close_window ${CMAKE_CURRENT_SOURCE_DIR}/tests/close_window.cpp)
target_link_libraries(qelview_close_window PRIVATE PkgConfig::X11)
set(slow ${CMAKE_CURRENT_BINARY_DIR}/slow)
file(RELATIVE_PATH critter ${slow} ${data}/demo/sprites/critter.png)
set(sprite "{ \"type\" : \"Sprite\", \"name\" : \"critter\", \"file\" : \"${critter}\" }")
string(REPEAT "    ${sprite},\n" 19999 sprites)
file(WRITE ${slow}/world.txt
  "{ \"type\" : \"World\", \"name\" : \"slow\", \"sprites\" : [\n${sprites}    ${sprite}\n  ] }\n")
# Each window test runs in the SDL2 window (the default) and in the GLUT
# one (--glut).
foreach(window sdl glut)
  set(flags)
  if(window STREQUAL glut)
    set(flags --glut)
  endif()
  set(environment QELVIEW_FLAGS=${flags})
  if(QEL_SANITIZE)
    # Mesa's GLX driver leaves about a kilobyte behind when the window system
    # closes the display, in modules unloaded by then: a bare freeglut or SDL2
    # program that opens and closes a window shows the same report. qelview's
    # own memory is checked for leaks by the snapshot tests above.
    list(APPEND environment ASAN_OPTIONS=detect_leaks=0)
  endif()
  add_test(NAME tool.qelview.${window}.window_closed_while_loading
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tests/window_close.sh $<TARGET_FILE:qelview>
            $<TARGET_FILE:qelview_close_window> ${slow}/world.txt)
  set_tests_properties(tool.qelview.${window}.window_closed_while_loading
    PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 ENVIRONMENT "${environment}")
  # A designer's loop: the world edited while shown, reloaded in the same
  # window, a failed load shown in it until fixed, and quitting by key.
  foreach(key ctrl+q Escape)
    add_test(NAME tool.qelview.${window}.reload_and_quit_with_${key}
      COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tests/reload.sh $<TARGET_FILE:qelview>
              ${CMAKE_CURRENT_BINARY_DIR}/reload_${window}_${key} ${key})
    set_tests_properties(tool.qelview.${window}.reload_and_quit_with_${key}
      PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 ENVIRONMENT "${environment}")
  endforeach()
endforeach()
