# Scene nodes and the input events that travel through them.
qel_area(scene USES math core HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/sprites/DeferredDeletion.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Gamepad.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Key.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Listener.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Node.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/NodeWalk.h
)
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sprites/DeferredDeletion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Gamepad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Listener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Node_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Node_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/NodeWalk.cpp
)
