# The engine as a package: `cmake --install` puts the headers, the two
# libraries, a CMake package (find_package(qel) gives qel::qel, qel::glut
# where freeglut is installed and qel::sdl where SDL2 is) and pkg-config files
# (qel, qel-glut, qel-sdl) under the
# prefix.
include(CMakePackageConfigHelpers)

# The areas mark the headers that only the engine's own sources (and its
# tests) include; every other header of qel/qel is public.
get_property(QEL_PRIVATE_HEADERS GLOBAL PROPERTY QEL_PRIVATE_HEADERS)
# The API reference leaves them out too.
set(QEL_PRIVATE_HEADERS ${QEL_PRIVATE_HEADERS} PARENT_SCOPE)
set(excluded)
foreach(header ${QEL_PRIVATE_HEADERS})
  list(APPEND excluded PATTERN ${header} EXCLUDE)
endforeach()
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/qel
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h" ${excluded})
include(${CMAKE_CURRENT_LIST_DIR}/forwarding.cmake)

set_target_properties(qel_glut PROPERTIES EXPORT_NAME glut)
set_target_properties(qel_sdl PROPERTIES EXPORT_NAME sdl)
set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/qel)
# An export set for each binding, so that a program without GLUT needs no
# freeglut to find the package, nor one without the SDL2 binding SDL2.
install(TARGETS qel EXPORT qelTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS qel_glut EXPORT qelGlutTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS qel_sdl EXPORT qelSdlTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(set qelTargets qelGlutTargets qelSdlTargets)
  install(EXPORT ${set} NAMESPACE qel:: DESTINATION ${config_dir})
endforeach()

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/qelConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/qelConfig.cmake
  INSTALL_DESTINATION ${config_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/qelConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qelConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/qelConfigVersion.cmake
  DESTINATION ${config_dir})

# Relocatable: the prefix is found from where the .pc file lies, so that
# `cmake --install --prefix` anywhere gives working files.
file(RELATIVE_PATH QEL_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" QEL_PC_PREFIX "${QEL_PC_PREFIX}")
foreach(package qel qel-glut qel-sdl)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${package}.pc.in
    ${CMAKE_CURRENT_BINARY_DIR}/${package}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${package}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
