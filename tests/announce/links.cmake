# The announcer is a library of its own.
target_link_libraries(announce_tests PRIVATE mirrorstep_announce)
