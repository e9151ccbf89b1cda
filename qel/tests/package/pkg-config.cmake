# cmake -DPREFIX=... -DLIBDIR=... -DINCLUDEDIR=... -DCOMPILER=... -DFLAGS=a;b
#   -DSOURCE=main.cpp -DWORK=dir -P pkg-config.cmake
# Builds SOURCE with nothing but `pkg-config --cflags --libs qel` against the
# package installed in PREFIX and runs it; then compiles one file that
# includes every installed header, so that a public header that needs a
# header which is not installed fails here.
set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
function(pkg_flags out)
  execute_process(COMMAND pkg-config ${ARGN}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()
pkg_flags(cflags --cflags qel)
# Every installed header compiles with the flags of all three files.
pkg_flags(header_cflags --cflags qel qel-glut qel-sdl)
pkg_flags(libs --libs qel)
# The bindings' files must resolve too (they require qel, and glut or sdl2).
pkg_flags(glut_libs --libs qel-glut)
pkg_flags(sdl_libs --libs qel-sdl)

# The .pc files find their prefix from where they lie; a wrong one would pass
# the builds below only by finding an engine installed elsewhere.
file(REAL_PATH ${PREFIX}/${INCLUDEDIR} expected)
set(found FALSE)
foreach(flag ${cflags})
  if(flag MATCHES "^-I(.*)")
    file(REAL_PATH ${CMAKE_MATCH_1} directory)
    if(directory STREQUAL expected)
      set(found TRUE)
    endif()
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "pkg-config does not name ${expected}: ${cflags}")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${COMPILER} ${FLAGS} ${cflags} ${SOURCE} -o ${WORK}/consumer ${libs}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${WORK}/consumer COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE headers RELATIVE ${PREFIX}/${INCLUDEDIR} ${PREFIX}/${INCLUDEDIR}/qel/*.h)
set(all_headers)
foreach(header ${headers})
  string(APPEND all_headers "#include \"${header}\"\n")
endforeach()
file(WRITE ${WORK}/all_headers.cpp "${all_headers}")
execute_process(COMMAND ${COMPILER} ${FLAGS} ${header_cflags} -fsyntax-only ${WORK}/all_headers.cpp
  COMMAND_ERROR_IS_FATAL ANY)
