# The engine as others use it: the build tree is installed into a scratch
# prefix, then examples/consumer is configured, built and run against it with
# find_package, and the same program is built with pkg-config's flags alone.
# Run after the build (ctest follows `cmake --build`): installing takes what
# the build made.
set(package_dir ${CMAKE_BINARY_DIR}/package-test)
set(prefix ${package_dir}/prefix)
set(consumer_source ${PROJECT_SOURCE_DIR}/examples/consumer)
set(consumer_build ${package_dir}/consumer)
list(JOIN QEL_SANITIZE_COMPILE_FLAGS " " sanitize_compile)
list(JOIN QEL_SANITIZE_LINK_FLAGS " " sanitize_link)

add_test(NAME package.install
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${prefix}
          -DLIBDIR=${CMAKE_INSTALL_LIBDIR} -DINCLUDEDIR=${CMAKE_INSTALL_INCLUDEDIR}
          "-DPRIVATE_HEADERS=${QEL_PRIVATE_HEADERS}" -DBINDIR=${CMAKE_INSTALL_BINDIR}
          -DDOCDIR=${CMAKE_INSTALL_DOCDIR} -DQELVIEW=${QEL_TOOLS}
          -P ${CMAKE_CURRENT_LIST_DIR}/package/install.cmake)
set_tests_properties(package.install PROPERTIES FIXTURES_SETUP qel_installed)

add_test(NAME package.consumer.configure
  COMMAND ${CMAKE_COMMAND} --fresh -S ${consumer_source} -B ${consumer_build}
          -G ${CMAKE_GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
          -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
          "-DCMAKE_CXX_FLAGS=${sanitize_compile}" "-DCMAKE_EXE_LINKER_FLAGS=${sanitize_link}")
set_tests_properties(package.consumer.configure PROPERTIES
  FIXTURES_REQUIRED qel_installed FIXTURES_SETUP consumer_configured)

add_test(NAME package.consumer.build COMMAND ${CMAKE_COMMAND} --build ${consumer_build})
set_tests_properties(package.consumer.build PROPERTIES
  FIXTURES_REQUIRED "qel_installed;consumer_configured" FIXTURES_SETUP consumer_built)

add_test(NAME package.consumer.run COMMAND ${consumer_build}/consumer)
set_tests_properties(package.consumer.run PROPERTIES
  FIXTURES_REQUIRED consumer_built PASS_REGULAR_EXPRESSION "scene of 3 nodes")

add_test(NAME package.pkg_config
  COMMAND ${CMAKE_COMMAND} -DPREFIX=${prefix} -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
          -DINCLUDEDIR=${CMAKE_INSTALL_INCLUDEDIR} -DCOMPILER=${CMAKE_CXX_COMPILER}
          "-DFLAGS=${QEL_SANITIZE_COMPILE_FLAGS}" -DSOURCE=${consumer_source}/main.cpp
          -DWORK=${package_dir}/pkg-config -P ${CMAKE_CURRENT_LIST_DIR}/package/pkg-config.cmake)
set_tests_properties(package.pkg_config PROPERTIES FIXTURES_REQUIRED qel_installed)

# A program that still includes a header by its path before 0.2.0 compiles
# against the installed engine and is told the new path.
add_test(NAME package.old_include_path_compiles_with_a_note
  COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} -DINCLUDE=${prefix}/${CMAKE_INSTALL_INCLUDEDIR}
          "-DFLAGS=${QEL_SANITIZE_COMPILE_FLAGS}" -DSOURCE=${CMAKE_CURRENT_LIST_DIR}/package/old_path.cpp
          -P ${CMAKE_CURRENT_LIST_DIR}/package/old-path.cmake)
set_tests_properties(package.old_include_path_compiles_with_a_note PROPERTIES FIXTURES_REQUIRED qel_installed)
