# Font sheets are exported by `fontsheet --export` at build time from small
# committed documents, never committed as binary sheets.
#
# qel_export_font_sheet(DOCUMENT OUTPUT [FONT]): a build rule that exports
# the sheet of DOCUMENT to OUTPUT and, with FONT, the engine font
# description beside it (named after FONT's file, the typeface's layout);
# make a target depend on OUTPUT (and FONT) to get them.
function(qel_export_font_sheet document output)
  get_filename_component(folder ${output} DIRECTORY)
  set(outputs ${output})
  set(font_option)
  if(ARGC GREATER 2)
    list(APPEND outputs ${ARGV2})
    set(font_option --font ${ARGV2})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:fontsheet> --export ${output} ${font_option} ${document}
    DEPENDS fontsheet ${document}
    COMMENT "Exporting the font sheet of ${document}"
    VERBATIM)
endfunction()

# The editor's default sheet (1024 x 512, 16 columns by 6 rows), exported
# top-down (the editor's default) and bottom-up, each with its engine font
# description (top-down.font, bottom-up.font), for the font tests, the font
# example and the benchmarks. Each document sets nothing but "bottomUp", so
# every other setting is the editor's default.
#
# Included wherever the sheets are used: each includer gets QEL_FONT_SHEETS
# (the directory of the sheets and descriptions) and makes its targets
# depend on qel_font_sheets.
set(QEL_FONT_SHEETS ${PROJECT_BINARY_DIR}/font_sheets)
if(NOT TARGET qel_font_sheets)
  set(sheets)
  foreach(order top-down bottom-up)
    qel_export_font_sheet(${PROJECT_SOURCE_DIR}/examples/font_from_sheet/${order}.fontsheet
      ${QEL_FONT_SHEETS}/${order}.png ${QEL_FONT_SHEETS}/${order}.font)
    list(APPEND sheets ${QEL_FONT_SHEETS}/${order}.png ${QEL_FONT_SHEETS}/${order}.font)
  endforeach()
  add_custom_target(qel_font_sheets DEPENDS ${sheets})
endif()
