include(${PROJECT_SOURCE_DIR}/cmake/FontSheets.cmake)

add_executable(world_scene ${CMAKE_CURRENT_LIST_DIR}/world_scene/world_scene.cpp)
target_link_libraries(world_scene PRIVATE qel::qel qel::glcontext qel::pngfile qel_example_fonts)

# The world's folder as committed, with the editor's default sheet (exported
# at build time) put in beside it as the font the world file names.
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
add_custom_command(
  OUTPUT ${world_assets}/levels/garden/fonts/editor.png
  COMMAND ${CMAKE_COMMAND} -E copy ${QEL_FONT_SHEETS}/top-down.png
          ${world_assets}/levels/garden/fonts/editor.png
  DEPENDS qel_font_sheets ${QEL_FONT_SHEETS}/top-down.png
  VERBATIM)
add_custom_target(world_scene_assets
  DEPENDS ${copied} ${world_assets}/levels/garden/fonts/editor.png)
add_dependencies(world_scene world_scene_assets)

# The example must keep drawing the picture committed beside it, with either renderer.
foreach(renderer gl1 gl2)
  qel_picture_test(world_scene.${renderer} ${CMAKE_CURRENT_LIST_DIR}/world_scene/world_scene.png
    ${CMAKE_CURRENT_BINARY_DIR}/world_scene_${renderer}.png
    world_scene ${world_assets} ${CMAKE_CURRENT_BINARY_DIR}/world_scene_${renderer}.png ${renderer})
endforeach()
