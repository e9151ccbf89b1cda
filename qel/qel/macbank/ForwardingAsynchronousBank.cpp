/*
 * Hands both calls straight to the wrapped bank; wrapped() stops the process when none is set.
 */
#include "qel/macbank/ForwardingAsynchronousBank.h"

namespace qel {

void ForwardingAsynchronousBank::loadData(Data* out, const char* name) {
  wrapped().loadData(out, name);
}

void ForwardingAsynchronousBank::initBitmapWithPath(Bitmap* bitmap, const char* path) {
  wrapped().initBitmapWithPath(bitmap, path);
}

}  // namespace qel
