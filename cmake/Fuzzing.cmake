# SPDX-License-Identifier: MIT
# libFuzzer targets, built only with -DLINTLEAF_FUZZ=ON and clang (tools/run-fuzzers.sh makes such a
# build); elsewhere lintleaf_fuzzer() does nothing. The fuzzed sources are compiled into the target
# itself, so that they carry the fuzzer's coverage instrumentation and the sanitizers.
#   lintleaf_fuzzer(NAME SOURCES ... [DEPS ...] [DICT FILE] [SEEDS FOLDER] [MAX_LEN BYTES])
# Every target is listed in ${CMAKE_BINARY_DIR}/fuzzers.tsv for the runner: name, binary,
# dictionary, seed folder and input size limit ("-" or 0 when not given), tab separated.

if(LINTLEAF_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LINTLEAF_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  check_cxx_source_compiles(
    "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
    LINTLEAF_HAS_LIBFUZZER)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT LINTLEAF_HAS_LIBFUZZER)
    message(FATAL_ERROR "LINTLEAF_FUZZ: clang cannot link libFuzzer (install libclang-rt-14-dev)")
  endif()
  set_property(GLOBAL PROPERTY LINTLEAF_FUZZERS "")
endif()

set(LINTLEAF_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

function(lintleaf_fuzzer name)
  if(NOT LINTLEAF_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "DICT;SEEDS;MAX_LEN" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${LINTLEAF_FUZZ_FLAGS})
  target_link_options(${name} PRIVATE ${LINTLEAF_FUZZ_FLAGS})
  target_link_libraries(${name} PRIVATE ${F_DEPS} lintleaf_warnings)
  foreach(option DICT SEEDS)
    if(F_${option})
      get_filename_component(F_${option} ${F_${option}} ABSOLUTE)
    else()
      set(F_${option} -)
    endif()
  endforeach()
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 0)
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY LINTLEAF_FUZZERS
               "${name}\t$<TARGET_FILE:${name}>\t${F_DICT}\t${F_SEEDS}\t${F_MAX_LEN}\n")
endfunction()

# Written once every folder has declared its targets.
function(lintleaf_write_fuzzer_list)
  get_property(fuzzers GLOBAL PROPERTY LINTLEAF_FUZZERS)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers.tsv CONTENT "${fuzzers}")
endfunction()
if(LINTLEAF_FUZZ)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lintleaf_write_fuzzer_list)
endif()
