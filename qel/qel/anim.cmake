# Animations on the engine's clock, which can silence listeners while they run.
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Animator.cpp
)
