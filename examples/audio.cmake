add_executable(play_sounds ${CMAKE_CURRENT_LIST_DIR}/play_sounds/main.cpp)
target_link_libraries(play_sounds PRIVATE qel::qel PkgConfig::SNDFILE)
