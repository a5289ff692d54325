# The sound tests drive the mixer directly and open the SDL device on SDL's disk driver.
target_link_libraries(audio_tests PRIVATE mirrorstep_audio mirrorstep_desktop_audio)
