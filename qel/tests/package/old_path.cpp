// A program written against qel 0.1.0: it includes a header by its old path,
// twice, as a program's own headers often do.
#include "qel/Serializable.h"
#include "qel/Serializable.h"

int main() {
  qel::Serializable object;
  return object.name.empty() ? 0 : 1;
}
