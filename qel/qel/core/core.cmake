# Described objects and their properties, literals, the fatal stop and UTF-8.
# Random numbers report a bad range through the stop, so they live here and
# not among the math.
qel_area(core USES math parse FILES
  BoolProperty.cpp
  BoolProperty.h
  ColorProperty.cpp
  ColorProperty.h
  ComponentList.cpp
  ComponentList.h
  DescribedFileReading.cpp
  DescribedFileReading.h
  DoubleProperty.cpp
  DoubleProperty.h
  Element.h
  IntProperty.cpp
  IntProperty.h
  Literals.cpp
  Literals.h
  Mat4Property.cpp
  Mat4Property.h
  PointerVectorProperty.h
  Random.cpp
  Random.h
  Serializable.cpp
  Serializable.h
  Stop.cpp
  Stop.h
  StringProperty.cpp
  StringProperty.h
  Utf8.cpp
  Utf8.h
  Vec2Property.cpp
  Vec2Property.h
  Vec3Property.cpp
  Vec3Property.h
  VectorProperty.h
)
