# The window's event translation is SDL's; the session draws through the renderer.
target_link_libraries(hosts_tests PRIVATE mirrorstep_desktop)
