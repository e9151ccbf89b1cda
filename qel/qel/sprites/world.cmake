# Actors, texts and integers, layers and worlds, and what brings the node
# classes together: the type-name factory.
qel_area(world USES math core parse bank audio async scene render sprites FILES
  Actor.cpp
  Actor.h
  Button.cpp
  Button.h
  ButtonHandler.h
  Integer.cpp
  Integer.h
  Layer.cpp
  Layer.h
  NodeFactory.cpp
  Text.cpp
  Text.h
  TextInput.cpp
  TextInput.h
  World.cpp
  World.h
  World_draw.cpp
  World_events.cpp
  World_music.cpp
  World_read.cpp
  World_sound.cpp
  WorldInput.cpp
  WorldInput.h
)
