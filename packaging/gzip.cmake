# Compresses IN into OUT with gzip -9n (no name or time stamp inside).
# Usage: cmake -DIN=<file> -DOUT=<file.gz> -P gzip.cmake
find_program(GZIP gzip REQUIRED)
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${GZIP}" -9n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "gzip ${IN} failed: ${result}")
endif()
