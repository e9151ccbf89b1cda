# Bitmaps, the PNG and JPEG decoders behind the file-system bank, and the
# OpenGL textures that the bank fills.
qel_area(image USES core bank HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/Bitmap.h
  ${CMAKE_CURRENT_LIST_DIR}/CubeMap.h
  ${CMAKE_CURRENT_LIST_DIR}/Texture.h
  ${CMAKE_CURRENT_LIST_DIR}/Texture2D.h
  ${CMAKE_CURRENT_LIST_DIR}/macbank/JpegDecoder.h
  ${CMAKE_CURRENT_LIST_DIR}/macbank/MacFileSystemBank.h
  ${CMAKE_CURRENT_LIST_DIR}/macbank/PngDecoder.h
)

target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CubeMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/JpegDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/MacBank_texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/MacFileSystemBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/PngDecoder.cpp
)
target_link_libraries(qel PRIVATE PNG::PNG PkgConfig::TURBOJPEG OpenGL::OpenGL)
