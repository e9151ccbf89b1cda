include(${PROJECT_SOURCE_DIR}/cmake/FontSheets.cmake)

# An engine font read from the description the editor wrote beside its sheet.
add_library(qel_example_fontfile STATIC ${CMAKE_CURRENT_LIST_DIR}/common/FontFile.cpp)
target_include_directories(qel_example_fontfile PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qel_example_fontfile PUBLIC qel::qel)

add_executable(font_from_sheet ${CMAKE_CURRENT_LIST_DIR}/font_from_sheet/font_from_sheet.cpp)
target_link_libraries(font_from_sheet PRIVATE qel_example_fontfile qel::glcontext qel::pngfile)
add_dependencies(font_from_sheet qel_font_sheets)

# The example must keep drawing the picture committed beside it.
qel_picture_test(example.font_from_sheet ${CMAKE_CURRENT_LIST_DIR}/font_from_sheet/font_from_sheet.png
  ${CMAKE_CURRENT_BINARY_DIR}/font_from_sheet.png
  font_from_sheet ${QEL_FONT_SHEETS}/top-down.font ${QEL_FONT_SHEETS}/bottom-up.font
  ${CMAKE_CURRENT_BINARY_DIR}/font_from_sheet.png)

# A plain sheet and a distance-field sheet of the same face, exported at
# build time with their engine fonts.
set(scaled_text_sheets ${CMAKE_CURRENT_BINARY_DIR}/scaled_text_sheets)
foreach(sheet plain field)
  qel_export_font_sheet(${CMAKE_CURRENT_LIST_DIR}/scaled_text/${sheet}.fontsheet
    ${scaled_text_sheets}/${sheet}.png ${scaled_text_sheets}/${sheet}.font)
  list(APPEND scaled_text_files ${scaled_text_sheets}/${sheet}.png ${scaled_text_sheets}/${sheet}.font)
endforeach()
add_custom_target(scaled_text_sheets DEPENDS ${scaled_text_files})

add_executable(scaled_text ${CMAKE_CURRENT_LIST_DIR}/scaled_text/scaled_text.cpp)
target_link_libraries(scaled_text PRIVATE qel_example_fontfile qel::glcontext qel::pngfile)
add_dependencies(scaled_text scaled_text_sheets)
qel_picture_test(example.scaled_text ${CMAKE_CURRENT_LIST_DIR}/scaled_text/scaled_text.png
  ${CMAKE_CURRENT_BINARY_DIR}/scaled_text.png
  scaled_text ${scaled_text_sheets}/plain.font ${scaled_text_sheets}/field.font
  ${CMAKE_CURRENT_BINARY_DIR}/scaled_text.png)
