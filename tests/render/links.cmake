# The rendering tests draw in a window of the desktop host's (offscreen, no display needed).
target_link_libraries(render_tests PRIVATE mirrorstep_desktop)
# Under the address sanitizer the GL driver stays loaded, so its own allocations are not leaks.
target_sources(render_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/gl_driver/keep_gl_driver.cpp)
target_link_libraries(render_tests PRIVATE ${CMAKE_DL_LIBS})
