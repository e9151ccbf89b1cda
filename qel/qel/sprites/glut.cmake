# The GLUT input binding: a library of its own, so that only programs that
# take their input from GLUT link freeglut.
add_library(qel_glut STATIC)
add_library(qel::glut ALIAS qel_glut)
qel_area(glut USES math scene world TARGET qel_glut FILES
  Glut.cpp
  Glut.h
  GlutInput.cpp
  GlutInput.h
)
target_link_libraries(qel_glut PUBLIC qel::qel PRIVATE PkgConfig::GLUT)
