# The allocation count drives the renderer alone, over GL entry points that do nothing.
target_link_libraries(render_alloc_tests PRIVATE mirrorstep_render)
