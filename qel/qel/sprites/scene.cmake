# Scene nodes and the input events that travel through them.
qel_area(scene USES math core parse FILES
  DeferredDeletion.cpp
  DeferredDeletion.h
  Gamepad.cpp
  Gamepad.h
  Key.h
  Listener.cpp
  Listener.h
  Node.cpp
  Node.h
  NodeMemory.cpp
  NodeMemory.h
  Node_events.cpp
  Node_keys.cpp
  Node_read.cpp
  NodeWalk.cpp
  Node_write.cpp
PRIVATE
  NodeWalk.h
)
