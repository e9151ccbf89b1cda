# Animations on the engine's clock, which can silence listeners while they run.
qel_area(anim USES math core scene HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Animation.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Animator.h
)
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Animator.cpp
)
