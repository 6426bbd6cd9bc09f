# Headers that a group of test or benchmark programs all include, compiled once for the group:
# the first target named makes the precompiled header and the others reuse it, so every target
# of a group must be compiled with the same flags and the same definitions that reach those
# headers (GCC passes over a header made under other flags, and -Winvalid-pch, which CMake adds,
# says so). Only the tests and benchmarks use this: the programs that are shipped are compiled
# as they always were.
#
#   tesavor_test_headers(TARGETS owner [other...] HEADERS <header>...)
function(tesavor_test_headers)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "TARGETS;HEADERS")
  if(NOT TESAVOR_TEST_PRECOMPILED_HEADERS)
    return()
  endif()
  list(POP_FRONT arg_TARGETS owner)
  target_precompile_headers(${owner} PRIVATE ${arg_HEADERS})
  foreach(target IN LISTS arg_TARGETS)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()
