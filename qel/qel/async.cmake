# Loading spread over time: the asynchronous bank sorts its queue into
# textures, sounds and described files, so it comes after images and audio.
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/macbank/AsynchronousBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/ForwardingAsynchronousBank.cpp
)
