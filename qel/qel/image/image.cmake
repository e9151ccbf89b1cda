# Bitmaps and the OpenGL textures that the banks fill.
qel_area(image USES core parse FILES
  Bitmap.cpp
  Bitmap.h
  CubeMap.cpp
  CubeMap.h
  Texture.cpp
  Texture.h
  Texture2D.cpp
  Texture2D.h
)
target_link_libraries(qel PRIVATE OpenGL::OpenGL)
