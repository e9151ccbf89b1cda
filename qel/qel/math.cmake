target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatrixBuilders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatrixMath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Random.cpp
)
