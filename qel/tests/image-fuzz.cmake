# The PNG and JPEG decoders on arbitrary bytes. The decoders are compiled into
# the target itself so that they carry the fuzzer's coverage instrumentation.
find_package(PNG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)

add_executable(fuzz_image
  ${CMAKE_CURRENT_LIST_DIR}/fuzz/ImageFuzz.cpp
  ${PROJECT_SOURCE_DIR}/qel/qel/Bitmap.cpp
  ${PROJECT_SOURCE_DIR}/qel/qel/macbank/JpegDecoder.cpp
  ${PROJECT_SOURCE_DIR}/qel/qel/macbank/PngDecoder.cpp
)
target_include_directories(fuzz_image PRIVATE ${PROJECT_SOURCE_DIR}/qel)
target_link_libraries(fuzz_image PRIVATE PNG::PNG PkgConfig::TURBOJPEG)
target_compile_options(fuzz_image PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_image PRIVATE -fsanitize=fuzzer,address,undefined)
