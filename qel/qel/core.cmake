# Listed once so that the fuzz target can compile the same files with its
# own instrumentation.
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
