# cmake -DBUILD=... -DPREFIX=... -DLIBDIR=... -DINCLUDEDIR=... -DPRIVATE_HEADERS=a;b
#   -P install.cmake
# Installs the build tree into an empty PREFIX and checks that the package's
# files are there and the engine's private headers are not.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

# The files (relative to directory) that are not there.
function(absent out directory)
  set(result)
  foreach(file ${ARGN})
    if(NOT EXISTS ${directory}/${file})
      list(APPEND result ${file})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

absent(missing ${PREFIX}
  ${INCLUDEDIR}/qel/Serializable.h ${INCLUDEDIR}/qel/sprites/World.h
  ${INCLUDEDIR}/qel/macbank/MacFileSystemBank.h ${INCLUDEDIR}/qel/parse/Node.h
  ${LIBDIR}/libqel.a ${LIBDIR}/libqel_glut.a
  ${LIBDIR}/cmake/qel/qelConfig.cmake ${LIBDIR}/cmake/qel/qelConfigVersion.cmake
  ${LIBDIR}/pkgconfig/qel.pc ${LIBDIR}/pkgconfig/qel-glut.pc)
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()

absent(private_absent ${PREFIX}/${INCLUDEDIR}/qel ${PRIVATE_HEADERS})
set(leaked ${PRIVATE_HEADERS})
if(private_absent)
  list(REMOVE_ITEM leaked ${private_absent})
endif()
if(leaked)
  message(FATAL_ERROR "private headers installed: ${leaked}")
endif()
