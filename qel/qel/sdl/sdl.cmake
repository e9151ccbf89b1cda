# The SDL2 window and input binding: a library of its own, so that only
# programs that open their window through SDL2 link it.
add_library(qel_sdl STATIC)
add_library(qel::sdl ALIAS qel_sdl)
qel_area(sdl USES math core scene world TARGET qel_sdl FILES
  SdlInput.cpp
  SdlInput.h
  SdlLoop.cpp
  SdlLoop.h
  SdlWindow.cpp
  SdlWindow.h
)
target_link_libraries(qel_sdl PUBLIC qel::qel SDL2::SDL2 PRIVATE OpenGL::GL)
