# The allocation count drives the renderer and the advert's layer, over GL entry points that do
# nothing.
target_link_libraries(render_alloc_tests PRIVATE mirrorstep_render mirrorstep_ads)
