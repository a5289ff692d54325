# Header-only libraries for the browser build. Debian's CMake package files do not work under
# Emscripten, and /usr/include must never be on em++'s include path (the host's C library would
# shadow Emscripten's), so a folder in the build tree holds links to just these three libraries.
set(MIRRORSTEP_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${MIRRORSTEP_WEB_INCLUDE}")
foreach(lib nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${lib}")
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/ensure-deps.sh")
  endif()
  if(NOT EXISTS "${MIRRORSTEP_WEB_INCLUDE}/${lib}")
    file(CREATE_LINK "/usr/include/${lib}" "${MIRRORSTEP_WEB_INCLUDE}/${lib}" SYMBOLIC)
  endif()
endforeach()

add_library(mirrorstep_web_headers INTERFACE)
target_include_directories(mirrorstep_web_headers SYSTEM INTERFACE "${MIRRORSTEP_WEB_INCLUDE}")
add_library(nlohmann_json::nlohmann_json ALIAS mirrorstep_web_headers)
add_library(glm::glm ALIAS mirrorstep_web_headers)

# No exceptions in the browser (nothing on the game's path throws; the JSON readers use the
# non-throwing parse), and the coroutine header of this libc++ is still the experimental one.
add_compile_options(-fno-exceptions)

# Smallest code: the download is the first thing a player waits for (link-time optimisation
# takes another 5% off the .wasm).
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -flto -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "-Oz -flto")

# The renderer looks for stb among the headers above; GL ES 2's header is Emscripten's own.
set(STB_INCLUDE_DIR "${MIRRORSTEP_WEB_INCLUDE}/stb" CACHE PATH "stb headers for the browser build")
# Emscripten's compiler finds GLES2/gl2.h by itself; its sysroot must not be added again as a
# system folder (that reorders the C library's headers).
set(GLES2_INCLUDE_DIR "${MIRRORSTEP_WEB_INCLUDE}" CACHE PATH "GLES2 is in Emscripten's sysroot")
