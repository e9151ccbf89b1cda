# Animations on the engine's clock, which can silence listeners while they run.
qel_area(anim USES math core scene FILES
  Animation.cpp
  Animation.h
  Animator.cpp
  Animator.h
)
