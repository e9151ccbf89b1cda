# cmake -DBUILD=... -DPREFIX=... -DLIBDIR=... -DINCLUDEDIR=... -DPRIVATE_HEADERS=a;b
#   -DBINDIR=... -DDOCDIR=... -DQELVIEW=ON|OFF -P install.cmake
# Installs the build tree into an empty PREFIX and checks that the package's
# files are there (the editor, qelview when the tools are built, and the
# HTML reference when it was made) and the engine's private headers are not.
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
  ${INCLUDEDIR}/qel/core/Serializable.h ${INCLUDEDIR}/qel/sprites/World.h
  ${INCLUDEDIR}/qel/macbank/MacFileSystemBank.h ${INCLUDEDIR}/qel/parse/Node.h
  ${LIBDIR}/libqel.a ${LIBDIR}/libqel_glut.a
  ${LIBDIR}/cmake/qel/qelConfig.cmake ${LIBDIR}/cmake/qel/qelConfigVersion.cmake
  ${LIBDIR}/pkgconfig/qel.pc ${LIBDIR}/pkgconfig/qel-glut.pc ${BINDIR}/fontsheet)
if(QELVIEW)
  absent(qelview_missing ${PREFIX} ${BINDIR}/qelview)
  list(APPEND missing ${qelview_missing})
endif()
if(EXISTS ${BUILD}/docs/html/index.html)
  absent(docs_missing ${PREFIX} ${DOCDIR}/html/index.html ${DOCDIR}/html/classqel_1_1World.html)
  list(APPEND missing ${docs_missing})
elseif(EXISTS ${PREFIX}/${DOCDIR}/html)
  message(FATAL_ERROR "a reference that was never made is installed")
endif()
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
