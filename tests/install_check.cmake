# Installs the build into PREFIX (emptied first) and runs the installed program a few frames on
# the menu, away from the build tree: it must find the scenes installed beside it.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
  OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()
foreach(file bin/mirrorstep share/mirrorstep/scenes/Menu.json share/mirrorstep/scenes/SampleScene.json)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
if(EXISTS "${PREFIX}/bin/mirrorstep-scenes.txt")
  message(FATAL_ERROR "the build tree's scene pointer was installed")
endif()
execute_process(COMMAND "${PREFIX}/bin/mirrorstep" --headless --frames 3 --report
    --data-dir "${PREFIX}/data"
  WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR NOT out MATCHES "\"scene\":\"Menu\"")
  message(FATAL_ERROR "the installed program did not run the menu (${ran}): ${out}${err}")
endif()
