# The rendering tests draw in a window of the desktop host's (offscreen, no display needed).
target_link_libraries(render_tests PRIVATE mirrorstep_desktop)
# Under the address sanitizer the GL driver stays loaded for the life of the program, so its own
# allocations are not reported as leaks of an unloaded module (the advert tests' helper).
target_sources(render_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ads/keep_gl_driver.cpp)
target_link_libraries(render_tests PRIVATE ${CMAKE_DL_LIBS})
