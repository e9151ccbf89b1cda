# The SDL2 window and input binding: a library of its own, so that only
# programs that open their window through SDL2 link it.
qel_area(sdl USES math core scene world HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlInput.h
  ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlLoop.h
  ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlWindow.h
)
add_library(qel_sdl STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl/SdlWindow.cpp
)
add_library(qel::sdl ALIAS qel_sdl)
target_link_libraries(qel_sdl PUBLIC qel::qel SDL2::SDL2 PRIVATE OpenGL::GL)
