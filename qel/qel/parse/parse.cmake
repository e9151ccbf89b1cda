# The description-text parser and its check, which the reader never uses.
qel_area(parse FILES
  Builder.cpp
  Checker.cpp
  Checker.h
  Finding.cpp
  Finding.h
  Literal.cpp
  Node.cpp
  Node.h
  NodeList.h
  NodePool.cpp
  OnePass.cpp
  SeparatorLinks.cpp
PRIVATE
  Builder.h
  Data.h
  Literal.h
  NodePool.h
  OnePass.h
  SeparatorLinks.h
  SharedStrings.h
  SpaceRun.h
)
