
qel_add_test(image_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/image/BitmapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image/ImageDecodingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image/MemoryCap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image/TextureDescriptionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image/TextureUploadTest.cpp
  LIBS qel::qel qel::test_helpers qel::glcontext PNG::PNG PkgConfig::TURBOJPEG
)
