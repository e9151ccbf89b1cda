# What brings the node classes together: the type-name factory.
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sprites/NodeFactory.cpp
)
