# The test advert, and the window host's offscreen window and renderer for the drawn frames.
target_link_libraries(ads_tests PRIVATE mirrorstep_ads mirrorstep_desktop)
