# The art dump makes the folder it is told to write into, however deep, and when it cannot (a
# file stands in the way) it exits 1 and says which folder and why.
#   cmake -DDUMP=path/to/mirrorstep_art_dump -DWORK=folder -P art_dump_check.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${DUMP}" "${WORK}/new/folder" 0.25
  RESULT_VARIABLE made OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT made EQUAL 0 OR NOT EXISTS "${WORK}/new/folder/sprite_atlas.png"
   OR NOT EXISTS "${WORK}/new/folder/preview_tutorial.png")
  message(FATAL_ERROR "the dump did not write into a folder it had to make (${made}): ${err}")
endif()
file(WRITE "${WORK}/a file" "in the way")
execute_process(COMMAND "${DUMP}" "${WORK}/a file/folder" 0.25
  RESULT_VARIABLE blocked OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT blocked EQUAL 1 OR NOT err MATCHES "cannot make the folder .*a file/folder"
   OR NOT out STREQUAL "")
  message(FATAL_ERROR "a folder it cannot make was not said clearly (${blocked}): ${out}${err}")
endif()
