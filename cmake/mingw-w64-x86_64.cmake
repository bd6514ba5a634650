# Toolchain for the Windows cross build with Debian's mingw-w64 (the POSIX
# thread model, for std::thread): 64-bit Windows programs
# (cmake/WindowsBuild.cmake chooses static or shared linking). The tests run
# under wine (wine64), found here as the cross-compiling emulator. A Qt for
# Windows named in CMAKE_PREFIX_PATH is searched as well as the compiler's
# own folder.
#
#   cmake -S . -B build-win -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALCARDS_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALCARDS_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALCARDS_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TALCARDS_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TALCARDS_MINGW_PREFIX} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(TALCARDS_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine NO_CMAKE_FIND_ROOT_PATH)
if(TALCARDS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TALCARDS_WINE})
endif()
