#include "export/PreviewContext.h"

std::shared_ptr<PreviewContext> PreviewContext::shared() {
  static std::weak_ptr<PreviewContext> current;
  std::shared_ptr<PreviewContext> context = current.lock();
  if (!context) {
    context = std::make_shared<PreviewContext>();
    current = context;
  }
  return context;
}

PreviewContext::PreviewContext() : gl_(1, 1) {
  // The new context is current until here.
  if (!gl_.ok()) return;
  renderer_.init();
  gl_.release();
}

PreviewContext::~PreviewContext() {
  // The renderer, destroyed after this body, frees its objects in the context.
  gl_.makeCurrent();
}
