# Actors, texts and integers, layers and worlds, and what brings the node
# classes together: the type-name factory.
qel_area(world USES math core bank audio async scene render sprites HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Actor.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Button.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/ButtonHandler.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Integer.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Layer.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Text.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/TextInput.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/World.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/WorldInput.h
)
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Actor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Integer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Layer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/NodeFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/TextInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/World.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/World_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/World_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/World_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/WorldInput.cpp
)
