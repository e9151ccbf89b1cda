add_executable(draw_scene
  ${CMAKE_CURRENT_LIST_DIR}/draw_scene/draw_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_scene/Scene.cpp
)
target_link_libraries(draw_scene PRIVATE qel::qel qel::glcontext qel::pngfile)

# The example must keep drawing the picture committed beside it, with either renderer.
if(QEL_TESTS)
  foreach(renderer gl1 gl2)
    add_test(NAME example.draw_scene.${renderer}
      COMMAND draw_scene ${CMAKE_CURRENT_LIST_DIR}/draw_scene/scene.txt
              ${CMAKE_CURRENT_BINARY_DIR}/draw_scene_${renderer}.png ${renderer})
    set_tests_properties(example.draw_scene.${renderer} PROPERTIES FIXTURES_SETUP drawn_${renderer})
    add_test(NAME example.draw_scene.${renderer}.matches_picture
      COMMAND ${CMAKE_COMMAND} -E compare_files
              ${CMAKE_CURRENT_LIST_DIR}/draw_scene/draw_scene.png
              ${CMAKE_CURRENT_BINARY_DIR}/draw_scene_${renderer}.png)
    set_tests_properties(example.draw_scene.${renderer}.matches_picture
      PROPERTIES FIXTURES_REQUIRED drawn_${renderer})
  endforeach()
endif()
