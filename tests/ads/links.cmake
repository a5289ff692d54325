# The test advert, and the window host's offscreen window and renderer for the drawn frames.
target_link_libraries(ads_tests PRIVATE mirrorstep_ads mirrorstep_desktop)
find_path(STB_IMAGE_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
target_include_directories(ads_tests SYSTEM PRIVATE ${STB_IMAGE_INCLUDE_DIR})
target_sources(ads_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/gl_driver/keep_gl_driver.cpp)
target_link_libraries(ads_tests PRIVATE ${CMAKE_DL_LIBS})
