# The GLUT input binding: a library of its own, so that only programs that
# take their input from GLUT link freeglut.
qel_area(glut USES math scene world HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Glut.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/GlutInput.h
)
add_library(qel_glut STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Glut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/GlutInput.cpp
)
add_library(qel::glut ALIAS qel_glut)
target_link_libraries(qel_glut PUBLIC qel::qel PRIVATE PkgConfig::GLUT)
