# cmake -DBUILD=... -DPREFIX=... -DLIBDIR=... -DINCLUDEDIR=... -DPRIVATE_HEADERS=a;b
#   -P install.cmake
# Installs the build tree into an empty PREFIX and checks that the package's
# files are there and the engine's private headers are not.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

set(missing)
foreach(file
    ${INCLUDEDIR}/qel/Serializable.h ${INCLUDEDIR}/qel/sprites/World.h
    ${INCLUDEDIR}/qel/macbank/MacFileSystemBank.h ${INCLUDEDIR}/qel/parse/Node.h
    ${LIBDIR}/libqel.a ${LIBDIR}/libqel_glut.a
    ${LIBDIR}/cmake/qel/qelConfig.cmake ${LIBDIR}/cmake/qel/qelConfigVersion.cmake
    ${LIBDIR}/pkgconfig/qel.pc ${LIBDIR}/pkgconfig/qel-glut.pc)
  if(NOT EXISTS ${PREFIX}/${file})
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()

set(leaked)
foreach(header ${PRIVATE_HEADERS})
  if(EXISTS ${PREFIX}/${INCLUDEDIR}/qel/${header})
    list(APPEND leaked ${header})
  endif()
endforeach()
if(leaked)
  message(FATAL_ERROR "private headers installed: ${leaked}")
endif()
