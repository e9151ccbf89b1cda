# Loading spread over time: the asynchronous bank sorts its queue into
# textures, sounds and described files.
qel_area(async USES core bank image audio FILES
  AsynchronousBank.cpp
  AsynchronousBank.h
  ForwardingAsynchronousBank.cpp
  ForwardingAsynchronousBank.h
)
