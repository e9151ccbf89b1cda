#pragma once

namespace qel {

// The GLUT calls that the input binding makes, behind one installable object
// so that tests can run the binding without a window: they install a
// subclass that records the calls. The default makes the real GLUT calls,
// which need GLUT initialised and a current window.
class Glut {
 public:
  virtual ~Glut() = default;

  virtual void postRedisplay();
  virtual void motionFunc(void (*callback)(int x, int y));
  virtual void mouseFunc(void (*callback)(int button, int state, int x, int y));
  virtual void keyboardFunc(void (*callback)(unsigned char key, int x, int y));
  virtual void keyboardUpFunc(void (*callback)(unsigned char key, int x, int y));
  virtual void specialFunc(void (*callback)(int key, int x, int y));
  // The current window's size in pixels.
  virtual int windowWidth();
  virtual int windowHeight();

  // The installed calls; the real ones until install() is called.
  static Glut& current();
  // Installs `glut` (not owned; it must outlive its use), or the real calls
  // again for nullptr.
  static void install(Glut* glut);
};

}  // namespace qel
