add_executable(draw_scene
  ${CMAKE_CURRENT_LIST_DIR}/draw_scene/draw_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_scene/Scene.cpp
)
target_link_libraries(draw_scene PRIVATE qel::qel qel::glcontext qel::pngfile)

# The example must keep drawing the picture committed beside it, with either renderer.
foreach(renderer gl1 gl2)
  qel_picture_test(example.draw_scene.${renderer} ${CMAKE_CURRENT_LIST_DIR}/draw_scene/draw_scene.png
    ${CMAKE_CURRENT_BINARY_DIR}/draw_scene_${renderer}.png
    draw_scene ${CMAKE_CURRENT_LIST_DIR}/draw_scene/scene.txt
    ${CMAKE_CURRENT_BINARY_DIR}/draw_scene_${renderer}.png ${renderer})
endforeach()
