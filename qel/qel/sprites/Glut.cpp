/*
 * Forwards each virtual call to its GLUT counterpart and keeps the pointer through which callers
 * reach the installed object.
 */
#include "qel/sprites/Glut.h"

#include <GL/freeglut.h>

namespace qel {

namespace {

Glut realGlut;
// Never null: it starts at realGlut and install() turns nullptr back into it, so current() can
// dereference it unchecked.
Glut* installed = &realGlut;

}  // namespace

void Glut::postRedisplay() {
  glutPostRedisplay();
}

void Glut::motionFunc(void (*callback)(int, int)) {
  glutMotionFunc(callback);
}

void Glut::mouseFunc(void (*callback)(int, int, int, int)) {
  glutMouseFunc(callback);
}

void Glut::keyboardFunc(void (*callback)(unsigned char, int, int)) {
  glutKeyboardFunc(callback);
}

void Glut::keyboardUpFunc(void (*callback)(unsigned char, int, int)) {
  glutKeyboardUpFunc(callback);
}

void Glut::specialFunc(void (*callback)(int, int, int)) {
  glutSpecialFunc(callback);
}

int Glut::windowWidth() {
  return glutGet(GLUT_WINDOW_WIDTH);
}

int Glut::windowHeight() {
  return glutGet(GLUT_WINDOW_HEIGHT);
}

Glut& Glut::current() {
  return *installed;
}

void Glut::install(Glut* glut) {
  installed = glut ? glut : &realGlut;
}

}  // namespace qel
