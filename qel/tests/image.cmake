
find_package(PNG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)

qel_add_test(image_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/image/BitmapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image/ImageDecodingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image/ImageFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image/MemoryCap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image/TextureDescriptionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image/TextureUploadTest.cpp
  LIBS qel::qel qel::glcontext PNG::PNG PkgConfig::TURBOJPEG
)
