# Loading spread over time: the asynchronous bank sorts its queue into
# textures, sounds and described files, so it comes after images and audio.
qel_area(async USES core bank image audio HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/macbank/AsynchronousBank.h
  ${CMAKE_CURRENT_LIST_DIR}/macbank/ForwardingAsynchronousBank.h
)
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/macbank/AsynchronousBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/ForwardingAsynchronousBank.cpp
)
