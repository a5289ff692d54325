# The art tests draw the sprite atlas and read the baked font atlas; they check the atlas against
# the renderer's table of particle looks.
target_link_libraries(render_art_tests PRIVATE mirrorstep_art mirrorstep_render)
# The shown-texts test plays the game and lays out the test advert.
target_link_libraries(render_art_tests PRIVATE mirrorstep_ads)
target_compile_definitions(render_art_tests PRIVATE
  MIRRORSTEP_CODE_TEXTS="${PROJECT_SOURCE_DIR}/src/render/art/code_texts.txt")
