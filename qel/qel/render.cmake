# Meshes, the renderer interface, the two OpenGL renderers and polygons.
qel_area(render USES math core image scene HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Mesh.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/PixelAligned.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Polygon.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Renderer.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/RendererGL1.h
  ${CMAKE_CURRENT_LIST_DIR}/sprites/RendererGL2.h
)
target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/PixelAligned.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Polygon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/RendererGL1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/RendererGL2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprites/RendererGL2_batch.cpp
)
target_link_libraries(qel PUBLIC OpenGL::OpenGL)
