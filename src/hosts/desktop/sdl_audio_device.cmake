# The desktop's sound device: SDL around the game's audio. Its own target, so the desktop host
# links it with one line and the tests can open it on SDL's disk driver.
find_package(SDL2 REQUIRED)
add_library(mirrorstep_desktop_audio STATIC ${CMAKE_CURRENT_LIST_DIR}/sdl_audio_device.cpp)
target_link_libraries(mirrorstep_desktop_audio PUBLIC mirrorstep_audio SDL2::SDL2
  PRIVATE mirrorstep_flags ${CMAKE_DL_LIBS})
