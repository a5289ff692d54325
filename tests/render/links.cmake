# The rendering tests draw in a window of the desktop host's (offscreen, no display needed).
target_link_libraries(render_tests PRIVATE mirrorstep_desktop)
