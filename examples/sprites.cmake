include(${PROJECT_SOURCE_DIR}/cmake/FontSheets.cmake)

add_executable(font_from_sheet ${CMAKE_CURRENT_LIST_DIR}/font_from_sheet/font_from_sheet.cpp)
target_link_libraries(font_from_sheet PRIVATE qel::qel qel::glcontext qel::pngfile)
add_dependencies(font_from_sheet qel_font_sheets)

# The example must keep drawing the picture committed beside it.
qel_picture_test(example.font_from_sheet ${CMAKE_CURRENT_LIST_DIR}/font_from_sheet/font_from_sheet.png
  ${CMAKE_CURRENT_BINARY_DIR}/font_from_sheet.png
  font_from_sheet ${QEL_FONT_SHEETS}/top-down.font ${QEL_FONT_SHEETS}/bottom-up.font
  ${CMAKE_CURRENT_BINARY_DIR}/font_from_sheet.png)
