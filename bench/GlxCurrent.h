#pragma once

namespace bench {

// The GLX context current on the calling thread, kept aside so that an EGL
// context can be made current meanwhile (GLVND refuses while GLX holds the
// thread) and put back later. Kept apart from the X headers, whose macros
// ("None", "Status") clash with other libraries' names.
class GlxCurrent {
 public:
  // Takes the current GLX context (if any) off the thread and remembers it.
  void release();
  // Makes the remembered context current again; nothing if there was none.
  void restore() const;

 private:
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
  void* context_ = nullptr;
};

}  // namespace bench
