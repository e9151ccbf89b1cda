# The GLUT input binding: a library of its own, so that only programs that
# take their input from GLUT link freeglut. Found through pkg-config: the
# package's CMake file names X extension libraries that only their -dev
# packages provide.
qel_area(glut USES math scene world HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Glut.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/GlutInput.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/WorldInput.h
)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLUT REQUIRED IMPORTED_TARGET glut)
add_library(qel_glut STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Glut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/GlutInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/WorldInput.cpp
)
add_library(qel::glut ALIAS qel_glut)
target_link_libraries(qel_glut PUBLIC qel::qel PRIVATE PkgConfig::GLUT)
