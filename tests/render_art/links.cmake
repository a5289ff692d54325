# The art tests draw the sprite atlas and read the baked font atlas.
target_link_libraries(render_art_tests PRIVATE mirrorstep_art)
# The shown-texts test plays the game and lays out the test advert.
target_link_libraries(render_art_tests PRIVATE mirrorstep_ads)
target_compile_definitions(render_art_tests PRIVATE
  MIRRORSTEP_CODE_TEXTS="${PROJECT_SOURCE_DIR}/src/render/art/code_texts.txt")
