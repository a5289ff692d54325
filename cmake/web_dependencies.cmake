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
# No RTTI either: it would carry a type name for every class and every std::function's lambda
# (GameObject::behaviour<T> matches the registry's exact class instead of dynamic_cast).
add_compile_options(-fno-exceptions -fno-rtti)
# Float to integer conversions as single saturating instructions (every browser since 2021):
# without it each one is a guarded sequence, which the sprites' drawing at start runs millions of
# times, and the download carries a copy of at every conversion.
add_compile_options(-mnontrapping-fptoint)
add_link_options(-mnontrapping-fptoint)

# Smallest code: the download is the first thing a player waits for (link-time optimisation
# takes another 5% off the .wasm).
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -flto -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL "-Oz -flto")

# The renderer looks for stb among the headers above; GL ES 2's header is Emscripten's own.
set(STB_INCLUDE_DIR "${MIRRORSTEP_WEB_INCLUDE}/stb" CACHE PATH "stb headers for the browser build")
# Emscripten's compiler finds GLES2/gl2.h by itself; its sysroot must not be added again as a
# system folder (that reorders the C library's headers).
set(GLES2_INCLUDE_DIR "${MIRRORSTEP_WEB_INCLUDE}" CACHE PATH "GLES2 is in Emscripten's sysroot")

# The art library (src/render/art/) draws its sprites on threads where there are any: not here.
set(MIRRORSTEP_ART_THREADS OFF CACHE BOOL "No threads in the browser build")

# The font atlas is baked during the build by a tool that must run on this machine, so a cross
# build cannot use the one it would compile: the host's C++ compiler makes it here, at configure
# time, and the art library is handed its path (MIRRORSTEP_BAKE_FONT).
set(font_baker_sources
  ${CMAKE_SOURCE_DIR}/src/render/art/bake/bake_font.cpp
  ${CMAKE_SOURCE_DIR}/src/render/art/bake/stb_truetype_impl.cpp
  ${CMAKE_SOURCE_DIR}/src/render/art/utf8.cpp)
list(GET font_baker_sources 0 font_baker_main)
if(EXISTS ${font_baker_main} AND NOT MIRRORSTEP_BAKE_FONT)
  find_program(MIRRORSTEP_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(font_baker ${CMAKE_BINARY_DIR}/host-tools/mirrorstep_bake_font)
  set(rebuild_baker FALSE)
  if(NOT EXISTS ${font_baker})
    set(rebuild_baker TRUE)
  endif()
  foreach(source IN LISTS font_baker_sources)
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "the font baker's source ${source} is missing: update its list in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
    if(${source} IS_NEWER_THAN ${font_baker})
      set(rebuild_baker TRUE)
    endif()
  endforeach()
  if(rebuild_baker)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-tools)
    message(STATUS "Building the font baker for this machine: ${font_baker}")
    execute_process(
      COMMAND ${MIRRORSTEP_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR}/src -isystem /usr/include/stb
              ${font_baker_sources} -o ${font_baker}
      RESULT_VARIABLE baker_result ERROR_VARIABLE baker_errors)
    if(NOT baker_result EQUAL 0)
      message(FATAL_ERROR "the font baker did not build with ${MIRRORSTEP_HOST_CXX}:\n${baker_errors}")
    endif()
  endif()
  set(MIRRORSTEP_BAKE_FONT ${font_baker})
endif()
