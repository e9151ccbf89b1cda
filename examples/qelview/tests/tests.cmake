# qelview --snapshot must keep drawing the demo world as the committed
# picture shows, with either renderer.
set(demo_world ${data}/demo/world.txt)
foreach(renderer gl1 gl2)
  set(flags)
  if(renderer STREQUAL gl1)
    set(flags --gl1)
  endif()
  qel_picture_test(qelview.${renderer} ${CMAKE_CURRENT_SOURCE_DIR}/demo/qelview.png
    ${CMAKE_CURRENT_BINARY_DIR}/qelview_${renderer}.png
    qelview ${flags} --snapshot ${CMAKE_CURRENT_BINARY_DIR}/qelview_${renderer}.png ${demo_world})
endforeach()

# Bad input: each case is a world (written here) or a path, the exit status
# and what qelview must say.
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
set(cases
  "missing_file|${bad}/nowhere.txt|1|cannot read the world file .*nowhere.txt: No such file or directory"
  "directory|${bad}|1|bad is a directory, not a world file"
  "junk|${bad}/junk.txt|1|junk.txt is not a world file"
  "not_a_world|${bad}/sprite.txt|1|sprite.txt is not a world file"
  "missing_image|${bad}/missing-image.txt|0|Image source failed for sprites/gone.png"
  "missing_sound|${bad}/missing-sound.txt|1|File not found: .*sounds/gone.wav")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 world)
  list(GET fields 2 status)
  list(GET fields 3 prints)
  add_test(NAME example.qelview.bad_input.${name}
    COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:qelview>|--snapshot|${bad}/out.png|${world}"
            -DSTATUS=${status} "-DPRINTS=${prints}" -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/expect.cmake)
endforeach()

# The command line: help says what the program does; a wrong line names the fault.
set(lines
  "help|--help|0|Usage: qelview.*--snapshot OUT.png.*--gl1.*--frames N"
  "unknown_option|--fast|1|unknown option --fast"
  "no_world|--gl1|1|no world file given"
  "bad_size|--snapshot|out.png|--size|big|w.txt|1|a size is WIDTHxHEIGHT, not big")
foreach(line ${lines})
  string(REPLACE "|" ";" fields "${line}")
  list(POP_FRONT fields name)
  list(POP_BACK fields prints)
  list(POP_BACK fields status)
  list(JOIN fields "|" arguments)
  add_test(NAME example.qelview.command_line.${name}
    COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:qelview>|${arguments}"
            -DSTATUS=${status} "-DPRINTS=${prints}" -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/expect.cmake)
endforeach()

# The wiring and the input listener, driven as the GLUT binding drives them.
qel_add_test(qelview_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/ViewerTest.cpp
  LIBS qelview_viewer qel::glcontext)
target_compile_definitions(qelview_tests PRIVATE QELVIEW_DEMO_WORLD="${demo_world}")
add_dependencies(qelview_tests qelview_data)
