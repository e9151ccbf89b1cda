# Meshes, the renderer interface, the two OpenGL renderers and polygons.
qel_area(render USES math core image scene FILES
  FieldStyle.cpp
  FieldStyle.h
  Mesh.cpp
  Mesh.h
  PixelAligned.cpp
  PixelAligned.h
  Polygon.cpp
  Polygon.h
  Renderer.cpp
  Renderer.h
  RendererGL1.cpp
  RendererGL1.h
  RendererGL2.cpp
  RendererGL2.h
  RendererGL2_batch.cpp
  RendererGL2_field.cpp
  TransparentDraws.cpp
  TransparentDraws.h
)
target_link_libraries(qel PUBLIC OpenGL::OpenGL)
