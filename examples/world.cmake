include(${PROJECT_SOURCE_DIR}/cmake/FontSheets.cmake)

add_executable(world_scene ${CMAKE_CURRENT_LIST_DIR}/world_scene/world_scene.cpp)
target_link_libraries(world_scene PRIVATE qel::qel qel::glcontext qel::pngfile)

# The world's folder as committed, with the editor's default sheet and its
# engine font description (exported at build time) put in beside it as the
# font the world file names.
set(world_assets ${CMAKE_CURRENT_BINARY_DIR}/world_scene_assets)
set(garden ${CMAKE_CURRENT_LIST_DIR}/world_scene/assets/levels/garden)
set(garden_files world.txt sprites/critters.png sounds/chime.wav)
set(copied)
foreach(file ${garden_files})
  add_custom_command(
    OUTPUT ${world_assets}/levels/garden/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${garden}/${file} ${world_assets}/levels/garden/${file}
    DEPENDS ${garden}/${file}
    VERBATIM)
  list(APPEND copied ${world_assets}/levels/garden/${file})
endforeach()
qel_export_font_sheet(${PROJECT_SOURCE_DIR}/examples/font_from_sheet/top-down.fontsheet
  ${world_assets}/levels/garden/fonts/editor.png ${world_assets}/levels/garden/fonts/editor.font)
add_custom_target(world_scene_assets
  DEPENDS ${copied} ${world_assets}/levels/garden/fonts/editor.png
          ${world_assets}/levels/garden/fonts/editor.font)
add_dependencies(world_scene world_scene_assets)

# The example must keep drawing the pictures committed beside it: RendererGL2
# draws world_scene.png. The score's glyphs stand at fractional pens (the
# typeface's own advances), where RendererGL1's fixed-function filtering
# rounds a few pixels one level differently, so it has a picture of its own.
set(world_scene_gl1_picture world_scene_gl1.png)
set(world_scene_gl2_picture world_scene.png)
foreach(renderer gl1 gl2)
  qel_picture_test(example.world_scene.${renderer}
    ${CMAKE_CURRENT_LIST_DIR}/world_scene/${world_scene_${renderer}_picture}
    ${CMAKE_CURRENT_BINARY_DIR}/world_scene_${renderer}.png
    world_scene ${world_assets} ${CMAKE_CURRENT_BINARY_DIR}/world_scene_${renderer}.png ${renderer})
endforeach()
