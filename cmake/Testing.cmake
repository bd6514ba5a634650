# talcards_add_test(NAME SOURCES src... LIBS lib...)
# One GoogleTest executable, linked to the test-support library
# (tests/support); each test case becomes a CTest test. Tests run with the
# offscreen Qt platform and a pinned locale, in the build folder (on Windows
# the program itself chooses the offscreen platform).
# xmllint (libxml2-utils) validates the XML files the tests write against the
# schema of exchange/xml (tests/exchange/xml_schema.h).
find_program(TALCARDS_XMLLINT xmllint)

function(talcards_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(WIN32)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/windows_test_platform.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE TALCARDS_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                             TALCARDS_XML_SCHEMA="${CMAKE_SOURCE_DIR}/exchange/xml/wages.xsd"
                             TALCARDS_XMLLINT="${TALCARDS_XMLLINT}")
  # Under wine the locale names the Windows one: the users' Russian.
  if(WIN32)
    set(locale ru_RU.UTF-8)
  else()
    set(locale C.UTF-8)
  endif()
  set(filter)
  if(TALCARDS_TEST_FILTER)  # cases a platform leaves out
    set(filter TEST_FILTER "${TALCARDS_TEST_FILTER}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60 ${filter}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=${locale};TZ=UTC")
endfunction()

# talcards_add_folder_tests(PREFIX p LIBS lib... [HELPERS file...] [GEN_TABLES]
#                           [EXCLUDE file...])
# One test program per *_test.cpp of the calling folder, named p_<file>;
# *_helper.cpp files of the folder (and any HELPERS) are linked into each.
# GEN_TABLES: the tests make fresh program folders with the table generator
# (testsupport::ProgramFolder of test_support_program, which they link).
# EXCLUDE: file names of the folder left out of this build (tests or helpers
# a platform cannot build).
function(talcards_add_folder_tests)
  cmake_parse_arguments(F "GEN_TABLES" "PREFIX" "LIBS;HELPERS;EXCLUDE" ${ARGN})
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_helper.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(name ${F_EXCLUDE})
    list(REMOVE_ITEM helpers ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    list(REMOVE_ITEM tests ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endforeach()
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    set(target ${F_PREFIX}_${name})
    talcards_add_test(${target} SOURCES ${src} ${helpers} ${F_HELPERS} LIBS ${F_LIBS})
    if(F_GEN_TABLES)
      target_link_libraries(${target} PRIVATE test_support_program)
    endif()
  endforeach()
endfunction()
