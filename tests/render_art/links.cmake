# The art tests draw the sprite atlas and read the baked font atlas.
target_link_libraries(render_art_tests PRIVATE mirrorstep_art)
