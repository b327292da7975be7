# Start-up code kept together. The kernel reads a program's code in blocks of
# 64 KiB around every page it runs, and the functions that start-up runs are
# spread over every block of the program; laid out one after the other they
# fill a few. Each function gets a section of its own (src/ is compiled with
# -ffunction-sections), and lld places the ones named in startup-order.txt
# first, in that order. scripts/startup-order.sh writes the list from a
# profiled start; a name it no longer finds is skipped. Without lld the
# program links as before.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" BRINDLEWICK_HAVE_LLD)

function(brindlewick_order_startup target)
  set(order ${PROJECT_SOURCE_DIR}/cmake/startup-order.txt)
  if(NOT BRINDLEWICK_HAVE_LLD OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR BRINDLEWICK_FUZZ
     OR NOT EXISTS ${order})
    return()
  endif()
  target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${order}"
                      "LINKER:--no-warn-symbol-ordering")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order})
endfunction()
