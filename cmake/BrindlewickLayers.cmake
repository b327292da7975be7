# One static library per folder of src/, each allowed to use only the folders
# it names, and only folders added before it: that order is the layering, so
# a circle between folders cannot be configured.
#
#   brindlewick_folder(<folder> [USES <folder>...] [LIBS <target>...] SOURCES <file>...)
#
# builds brindlewick_<folder> from src/<folder>/<file>..., links the libraries
# of the USES folders and the flags target, and checks every
# `#include "folder/..."` and `#include <folder/...>` line of the sources
# against what the folder may use (its own folder, its USES and what they may
# use in turn).

set(BRINDLEWICK_SRC_DIR ${PROJECT_SOURCE_DIR}/src)

function(brindlewick_folder folder)
  cmake_parse_arguments(ARG "" "" "USES;LIBS;SOURCES" ${ARGN})
  set(target brindlewick_${folder})
  set(reach ${folder})
  foreach(used IN LISTS ARG_USES)
    if(NOT TARGET brindlewick_${used})
      message(FATAL_ERROR "src/${folder} uses src/${used}, which is not built yet. A folder may use only "
                          "folders added before it in src/CMakeLists.txt; if ${used} needs ${folder}, the two "
                          "form a circle: move the shared part down into a lower folder.")
    endif()
    get_target_property(used_reach brindlewick_${used} BRINDLEWICK_REACH)
    list(APPEND reach ${used_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)

  # Every folder of src/ that has its own library; includes of other paths
  # (Qt, generated headers) are not checked.
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${BRINDLEWICK_SRC_DIR} ${BRINDLEWICK_SRC_DIR}/*)
  foreach(source IN LISTS ARG_SOURCES)
    set(path ${BRINDLEWICK_SRC_DIR}/${folder}/${source})
    if(NOT source MATCHES "\\.(h|cpp)$" OR NOT EXISTS ${path})
      continue()
    endif()
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([A-Za-z_]+)/.*$" "\\1" included "${line}")
      if(included IN_LIST folders AND NOT included IN_LIST reach)
        string(REPLACE ";" ", " allowed "${reach}")
        message(FATAL_ERROR "src/${folder}/${source} includes \"${included}/...\", but src/${folder} may use only: "
                            "${allowed}. Add ${included} to its USES in src/${folder}/CMakeLists.txt if that "
                            "keeps the layers pointing down, or move the code.")
      endif()
    endforeach()
  endforeach()

  add_library(${target} STATIC ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES BRINDLEWICK_REACH "${reach}")
  target_include_directories(${target} PUBLIC ${BRINDLEWICK_SRC_DIR})
  # The flags are the folder's own: programs linking it keep theirs.
  target_link_libraries(${target} PRIVATE brindlewick_flags)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  foreach(used IN LISTS ARG_USES)
    target_link_libraries(${target} PUBLIC brindlewick_${used})
  endforeach()
endfunction()

# The warnings and Qt defines every library of src/ is built with
# (brindlewick_flags), and the plain warnings of the programs outside src/ that
# are not tests: benchmarks, fuzzers, sample makers (brindlewick_warnings).
function(brindlewick_add_flags_target)
  set(warnings -Wall -Wextra -Wpedantic)
  add_library(brindlewick_warnings INTERFACE)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(brindlewick_warnings INTERFACE ${warnings})
  endif()

  add_library(brindlewick_flags INTERFACE)
  include(CheckCXXCompilerFlag)
  foreach(flag -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
    string(MAKE_C_IDENTIFIER "HAVE${flag}" have)
    check_cxx_compiler_flag(${flag} ${have})
    if(${have})
      list(APPEND warnings ${flag})
    endif()
  endforeach()
  # Tests and tools take the same warnings, never as errors.
  set(BRINDLEWICK_WARNINGS ${warnings} PARENT_SCOPE)
  if(BRINDLEWICK_WERROR)
    list(APPEND warnings -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # A section for every function, so that the start-up code can be laid out
    # together (StartupOrder.cmake).
    target_compile_options(brindlewick_flags INTERFACE ${warnings} -ffunction-sections)
  elseif(MSVC)
    target_compile_options(brindlewick_flags INTERFACE /W4 $<$<BOOL:${BRINDLEWICK_WERROR}>:/WX>)
  endif()
  target_compile_definitions(brindlewick_flags INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_NO_URL_CAST_FROM_STRING)
endfunction()
