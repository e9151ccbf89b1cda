# The headless GL context that tests and benchmarks draw into. Included by
# every fragment that needs it, so it is defined once whichever comes first.
if(NOT TARGET qel_glcontext)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
  add_library(qel_glcontext STATIC ${CMAKE_CURRENT_LIST_DIR}/GLContext.cpp)
  target_include_directories(qel_glcontext PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(qel_glcontext PUBLIC OpenGL::OpenGL OpenGL::EGL)
endif()
