# The headers that moved into the area folders in 0.2.0 can still be included
# by their old paths for one release: a header at each old path includes the
# new one and says, once per compile, which path to use instead. They are
# made into the build tree and installed; the engine's own code uses none.
set(QEL_MOVED_HEADERS
  core/BoolProperty.h
  core/ColorProperty.h
  core/ComponentList.h
  core/DoubleProperty.h
  core/Element.h
  core/IntProperty.h
  core/Literals.h
  core/Mat4Property.h
  core/PointerVectorProperty.h
  core/Serializable.h
  core/Stop.h
  core/StringProperty.h
  core/Utf8.h
  core/Vec2Property.h
  core/Vec3Property.h
  core/VectorProperty.h
  core/Random.h
  math/Clock.h
  math/Color.h
  math/Mat3.h
  math/Mat4.h
  math/MatrixBuilders.h
  math/MatrixMath.h
  math/Scalar.h
  math/Vec2.h
  math/Vec3.h
  math/Vec4.h
  image/Bitmap.h
  image/CubeMap.h
  image/Texture.h
  image/Texture2D.h
  audio/AudioData.h
  audio/Context.h
  audio/OpenALPlayer.h
  audio/Player.h
  audio/Sound.h
  audio/Source.h
)
set(forwarding_dir ${CMAKE_CURRENT_BINARY_DIR}/forwarding)
foreach(header ${QEL_MOVED_HEADERS})
  get_filename_component(QEL_OLD_HEADER ${header} NAME)
  set(QEL_NEW_HEADER ${header})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/Forwarding.h.in
    ${forwarding_dir}/qel/${QEL_OLD_HEADER} @ONLY)
  install(FILES ${forwarding_dir}/qel/${QEL_OLD_HEADER} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qel)
endforeach()
