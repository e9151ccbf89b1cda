# Font sheets are exported by `fontsheet --export` at build time from small
# committed documents, never committed as binary sheets.
#
# qel_export_font_sheet(DOCUMENT OUTPUT): a build rule that exports the
# sheet of DOCUMENT to OUTPUT; make a target depend on OUTPUT to get it.
function(qel_export_font_sheet document output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:fontsheet> --export ${output} ${document}
    DEPENDS fontsheet ${document}
    COMMENT "Exporting the font sheet of ${document}"
    VERBATIM)
endfunction()

# The editor's default sheet (1024 x 512, 16 columns by 6 rows), exported
# top-down (the editor's default) and bottom-up, for the font tests, the font
# example and the benchmarks. Each document sets nothing but "bottomUp", so
# every other setting is the editor's default.
#
# Included wherever the sheets are used: each includer gets QEL_FONT_SHEETS
# (the directory of top-down.png and bottom-up.png) and makes its targets
# depend on qel_font_sheets.
set(QEL_FONT_SHEETS ${PROJECT_BINARY_DIR}/font_sheets)
if(NOT TARGET qel_font_sheets)
  set(sheets)
  foreach(order top-down bottom-up)
    qel_export_font_sheet(${PROJECT_SOURCE_DIR}/examples/font_from_sheet/${order}.fontsheet
      ${QEL_FONT_SHEETS}/${order}.png)
    list(APPEND sheets ${QEL_FONT_SHEETS}/${order}.png)
  endforeach()
  add_custom_target(qel_font_sheets DEPENDS ${sheets})
endif()
