# Builds instrumented for finding memory and undefined-behaviour faults.
#
# TALCARDS_SANITIZE=ON: everything is compiled and linked with AddressSanitizer
# and UndefinedBehaviorSanitizer; an undefined-behaviour finding ends the
# program (no recovery), so a test that meets one fails.
#
# TALCARDS_FUZZ=ON (clang only): everything is compiled for libFuzzer
# coverage with both sanitizers, and fuzz/ builds its targets as libFuzzer
# programs, each registered as a test that runs it for TALCARDS_FUZZ_SECONDS
# from its seed corpus. Without it, fuzz/ builds the same targets as programs
# that replay their seed corpus once, as ordinary tests.
option(TALCARDS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TALCARDS_FUZZ "Build the libFuzzer targets of fuzz/ (clang)" OFF)
set(TALCARDS_FUZZ_SECONDS 20 CACHE STRING "How long the test run of each fuzz target lasts, in seconds")

# float-cast-overflow: a number converted to an integer type that cannot
# hold it (GCC leaves it out of "undefined").
set(TALCARDS_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)

if(TALCARDS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TALCARDS_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link ${TALCARDS_SANITIZER_FLAGS})
  add_link_options(${TALCARDS_SANITIZER_FLAGS})
elseif(TALCARDS_SANITIZE)
  add_compile_options(${TALCARDS_SANITIZER_FLAGS})
  add_link_options(${TALCARDS_SANITIZER_FLAGS})
endif()

# talcards_add_folders_target(NAME dir...)
# A target that builds every target defined in the given source folders
# (relative to the source root) and in their subfolders; folders that are
# not part of this build are skipped. The sanitizer run builds only the
# tests it runs through it.
function(talcards_add_folders_target name)
  set(targets)
  set(pending)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
      list(APPEND pending ${CMAKE_SOURCE_DIR}/${dir})
    endif()
  endforeach()
  while(pending)
    list(POP_FRONT pending dir)
    get_property(defined DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND targets ${defined})
    list(APPEND pending ${subdirs})
  endwhile()
  add_custom_target(${name})
  if(targets)
    add_dependencies(${name} ${targets})
  endif()
endfunction()
