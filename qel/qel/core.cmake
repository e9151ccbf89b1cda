# Listed once so that the fuzz target can compile the same files with its
# own instrumentation.
qel_area(core USES math HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/BoolProperty.h
  ${CMAKE_CURRENT_LIST_DIR}/ColorProperty.h
  ${CMAKE_CURRENT_LIST_DIR}/ComponentList.h
  ${CMAKE_CURRENT_LIST_DIR}/DoubleProperty.h
  ${CMAKE_CURRENT_LIST_DIR}/Element.h
  ${CMAKE_CURRENT_LIST_DIR}/IntProperty.h
  ${CMAKE_CURRENT_LIST_DIR}/Literals.h
  ${CMAKE_CURRENT_LIST_DIR}/Mat4Property.h
  ${CMAKE_CURRENT_LIST_DIR}/PointerVectorProperty.h
  ${CMAKE_CURRENT_LIST_DIR}/Random.h
  ${CMAKE_CURRENT_LIST_DIR}/Serializable.h
  ${CMAKE_CURRENT_LIST_DIR}/Stop.h
  ${CMAKE_CURRENT_LIST_DIR}/StringProperty.h
  ${CMAKE_CURRENT_LIST_DIR}/Utf8.h
  ${CMAKE_CURRENT_LIST_DIR}/Vec2Property.h
  ${CMAKE_CURRENT_LIST_DIR}/Vec3Property.h
  ${CMAKE_CURRENT_LIST_DIR}/VectorProperty.h
  ${CMAKE_CURRENT_LIST_DIR}/parse/Builder.h
  ${CMAKE_CURRENT_LIST_DIR}/parse/Checker.h
  ${CMAKE_CURRENT_LIST_DIR}/parse/Data.h
  ${CMAKE_CURRENT_LIST_DIR}/parse/Finding.h
  ${CMAKE_CURRENT_LIST_DIR}/parse/Literal.h
  ${CMAKE_CURRENT_LIST_DIR}/parse/Node.h
  ${CMAKE_CURRENT_LIST_DIR}/parse/NodePool.h
  ${CMAKE_CURRENT_LIST_DIR}/parse/OnePass.h
  ${CMAKE_CURRENT_LIST_DIR}/parse/SeparatorLinks.h
  ${CMAKE_CURRENT_LIST_DIR}/parse/SpaceRun.h
)
set(QEL_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Stop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Literals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Serializable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntProperty.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoolProperty.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoubleProperty.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringProperty.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vec2Property.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vec3Property.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorProperty.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mat4Property.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parse/Node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parse/Builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parse/Literal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parse/NodePool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parse/OnePass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parse/SeparatorLinks.cpp
)
target_sources(qel PRIVATE ${QEL_CORE_SOURCES})
# The check of description text, apart from the reader, which never uses it.
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/parse/Checker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parse/Finding.cpp
)
# Random numbers report a bad range through Stop, so they sit above it.
target_sources(qel PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Random.cpp)
