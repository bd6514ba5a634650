# The Windows build.
#
# With a Qt for Windows (Qt6 found) the whole program is built as here. Without
# one, as in the cross build with mingw-w64 (cmake/mingw-w64-x86_64.cmake),
# TALCARDS_ENGINE_ONLY is set: the dataset framework, the engine, dbftool and
# their tests are built, and nothing that needs Qt. The engine needs no ICU on
# Windows: text order and the OEM code page come from the system.
#
# GoogleTest for a cross build is compiled from the sources Debian's
# libgtest-dev installs (TALCARDS_GTEST_SOURCES), with the cross compiler.
find_package(Qt6 QUIET COMPONENTS Core Gui Widgets Network PrintSupport Test)
if(Qt6_FOUND)
  set(CMAKE_AUTOMOC ON)
  return()
endif()
set(TALCARDS_ENGINE_ONLY ON)
set(TALCARDS_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)

set(TALCARDS_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources for a cross build")
if(TALCARDS_BUILD_TESTS AND CMAKE_CROSSCOMPILING AND EXISTS ${TALCARDS_GTEST_SOURCES}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TALCARDS_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
