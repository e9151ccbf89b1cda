# Scene nodes and the input events that travel through them.
qel_area(scene USES math core parse FILES
  DeferredDeletion.cpp
  DeferredDeletion.h
  Listener.cpp
  Listener.h
  Node.cpp
  Node.h
  NodeWalk.cpp
  Node_write.cpp
PRIVATE
  NodeWalk.h
)
