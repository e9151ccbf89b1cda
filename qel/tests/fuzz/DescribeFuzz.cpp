// Any bytes must parse, read and be checked without a crash, and what is
// written must read back (after one round trip the text is stable) and
// pass the check of description text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sheet/Model.h"
#include "qel/core/IntProperty.h"
#include "qel/core/Mat4Property.h"
#include "qel/core/PointerVectorProperty.h"
#include "qel/core/Vec2Property.h"
#include "qel/core/Vec3Property.h"
#include "qel/core/VectorProperty.h"
#include "qel/parse/Checker.h"
#include "qel/parse/Node.h"

namespace {

class Leaf : public qel::Serializable {
 public:
  Leaf() {
    type = "Leaf";
    addProperty("n", n);
  }
  qel::IntProperty n;
};

// Binds plain members, value properties, lists and a nested object, so that a single input can
// reach many readers.
class EveryKind : public qel::Serializable {
 public:
  EveryKind() {
    addProperty("i", i);
    addProperty("d", d);
    addProperty("s", s);
    addProperty("dl", dl);
    addProperty("il", il);
    addProperty("sl", sl);
    addProperty("int", intValue);
    addProperty("bool", boolValue);
    addProperty("double", doubleValue);
    addProperty("string", stringValue);
    addProperty("vec2", vec2);
    addProperty("vec3", vec3);
    addProperty("color", color);
    addProperty("mat4", mat4);
    addProperty("vertices", vertices);
    addProperty("leaves", leaves);
    addProperty("leaf", leaf);
    // Reading "i" sets both i and leaf.n, whereas "leaf" can set leaf.n alone. The two may
    // therefore differ after the first read and become equal after the next.
    addProperty("i", leaf.n);  // a key registered twice
    // The list holds the address of a member, not of a heap object, so its elements must not be
    // deleted through it.
    leaves.push_back(&leaf);
  }
  int i = 0;
  double d = 0;
  std::string s;
  std::vector<double> dl;
  std::vector<int> il;
  std::vector<std::string> sl;
  qel::IntProperty intValue;
  qel::BoolProperty boolValue;
  qel::DoubleProperty doubleValue;
  qel::StringProperty stringValue;
  qel::Vec2Property vec2;
  qel::Vec3Property vec3;
  qel::ColorProperty color;
  qel::Mat4Property mat4;
  qel::VectorProperty<qel::Vec2Property> vertices;
  qel::PointerVectorProperty<Leaf*> leaves;
  Leaf leaf;
};

// Reads into a fresh object each time, because lists append to what they hold. The first text may
// differ from the second, for instance where both bindings of "i" had different values, so only
// the second and third are compared.
template <class T>
void checkRoundTrip(const std::string& input) {
  T first;
  first.deserialize(input);
  T second;
  second.deserialize(first.serialize(""));
  const std::string stable = second.serialize("");
  // An empty result means no complaints; abort() turns anything else into a crash that the fuzzer
  // reports.
  if (!parse::Checker::check(first.serialize("")).empty()) std::abort();
  T third;
  third.deserialize(stable);
  if (third.serialize("") != stable) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const parse::Node whole(input.data(), 0, static_cast<int>(size));  // zero bytes included
  parse::findType(whole);
  // The result is dropped because arbitrary input may well be malformed; only the text written by
  // serialize() has to pass.
  parse::Checker::check(input);
  checkRoundTrip<Model>(input);
  checkRoundTrip<EveryKind>(input);
  return 0;
}
