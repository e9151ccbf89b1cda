# The PNG and JPEG decoders on arbitrary bytes. A stop (a null source or a
# failed allocation in Bitmap) is a fault here, so the real one is linked.

qel_add_fuzzer(fuzz_image
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz/ImageFuzz.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/image/Bitmap.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/core/Stop.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/macbank/JpegDecoder.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/macbank/PngDecoder.cpp
  LIBS PNG::PNG PkgConfig::TURBOJPEG
)
