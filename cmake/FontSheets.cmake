# The editor's default sheet (1024 x 512, 16 columns by 6 rows), exported by
# `fontsheet --export` at build time top-down (the editor's default) and
# bottom-up, for the font tests, the font example and the benchmarks. Only the
# two small documents are committed, never a binary sheet; each sets nothing
# but "bottomUp", so every other setting is the editor's default.
#
# Included wherever the sheets are used: each includer gets QEL_FONT_SHEETS
# (the directory of top-down.png and bottom-up.png) and makes its targets
# depend on qel_font_sheets.
set(QEL_FONT_SHEETS ${PROJECT_BINARY_DIR}/font_sheets)
if(NOT TARGET qel_font_sheets)
  set(sheets)
  foreach(order top-down bottom-up)
    set(document ${PROJECT_SOURCE_DIR}/examples/font_from_sheet/${order}.fontsheet)
    add_custom_command(
      OUTPUT ${QEL_FONT_SHEETS}/${order}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QEL_FONT_SHEETS}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              $<TARGET_FILE:fontsheet> --export ${QEL_FONT_SHEETS}/${order}.png ${document}
      DEPENDS fontsheet ${document}
      COMMENT "Exporting the editor's default sheet ${order}"
      VERBATIM)
    list(APPEND sheets ${QEL_FONT_SHEETS}/${order}.png)
  endforeach()
  add_custom_target(qel_font_sheets DEPENDS ${sheets})
endif()
