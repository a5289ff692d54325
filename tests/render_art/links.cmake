# The art tests draw the sprite atlas and read the baked font atlas; they check the atlas against
# the renderer's table of particle looks.
target_link_libraries(render_art_tests PRIVATE mirrorstep_art mirrorstep_render)
# The shown-texts test plays the game and lays out the test advert.
target_link_libraries(render_art_tests PRIVATE mirrorstep_ads)
target_compile_definitions(render_art_tests PRIVATE
  MIRRORSTEP_CODE_TEXTS="${PROJECT_SOURCE_DIR}/src/render/art/code_texts.txt")
# The art dump as a program: it makes its folder, or says why not.
add_test(NAME art_dump_makes_its_folder
  COMMAND ${CMAKE_COMMAND} -DDUMP=$<TARGET_FILE:mirrorstep_art_dump>
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/art-dump-check
    -P ${CMAKE_CURRENT_SOURCE_DIR}/render_art/art_dump_check.cmake)
set_tests_properties(art_dump_makes_its_folder PROPERTIES LABELS render_art)
