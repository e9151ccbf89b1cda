# Every package the build looks for, found here once, grouped by what needs
# it. Found at the top of the tree, so the imported targets (PNG::PNG,
# PkgConfig::GLUT ...) serve every directory.
find_package(PkgConfig REQUIRED)

# The engine: OpenGL, the PNG and JPEG decoders, OpenAL and libsndfile.
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(PNG REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET GLOBAL openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET GLOBAL sndfile)
# The GLUT binding. Through pkg-config: the package's CMake file names X
# extension libraries that only their -dev packages provide.
pkg_check_modules(GLUT REQUIRED IMPORTED_TARGET glut)
# The SDL2 binding: a game's window, typed text and gamepads.
find_package(SDL2 REQUIRED)
# The API reference, made when Doxygen is there.
find_package(Doxygen)

if(QEL_ENGINE_ONLY)
  return()
endif()
# The headless context that tests, benchmarks, examples and the editor draw into.
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)

if(QEL_TESTS)
  find_package(GTest REQUIRED)
  # qelview's test that closes its window while a world loads.
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
endif()
if(QEL_BENCH)
  find_package(benchmark REQUIRED)
  # The description readers the engine's parser is measured against.
  find_package(RapidJSON REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(simdjson REQUIRED)
  # The sprite and text baselines beside SDL2 (found above).
  find_package(SFML 2.5 REQUIRED COMPONENTS graphics)
  find_package(OpenGL REQUIRED COMPONENTS GLX)
endif()
# The sheet editor.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
# Kerning pairs, shaped from the face's GPOS and kern tables alike.
pkg_check_modules(HarfBuzz REQUIRED IMPORTED_TARGET harfbuzz)
# The OpenType file of a face that Qt reads from a Type 1 file.
pkg_check_modules(Fontconfig REQUIRED IMPORTED_TARGET fontconfig)
