# The ready program folder: `cmake --install <build> --prefix dist/talcards`
# lays out the programs, the exchange folders and the table files side by
# side, as the application expects them in its own folder.

# `programs` builds what the folder needs and no test or benchmark; the run
# command builds that target alone, the test command everything.
add_custom_target(programs)
foreach(program talcards dbftool talcards-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
    add_dependencies(programs ${program})
  endif()
endforeach()

# The exchange folders; the application expects them and never creates them.
install(DIRECTORY DESTINATION TO_BANK)
install(DIRECTORY DESTINATION FROM_BANK)

# The table files are written by the generator at build time, afresh each
# time the generator changes, into <build>/tables. They are installed only
# where the program folder has no file of that name: an installed folder may
# be in use, and its tables hold the user's data.
if(TARGET gen_tables)
  set(TALCARDS_TABLES_DIR ${CMAKE_BINARY_DIR}/tables)
  set(TALCARDS_TABLES_STAMP ${TALCARDS_TABLES_DIR}/.written)
  add_custom_command(
    OUTPUT ${TALCARDS_TABLES_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TALCARDS_TABLES_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TALCARDS_TABLES_DIR}
    COMMAND gen_tables ${TALCARDS_TABLES_DIR}  # a cross build runs it through its emulator
    COMMAND ${CMAKE_COMMAND} -E touch ${TALCARDS_TABLES_STAMP}
    DEPENDS gen_tables
    COMMENT "Writing the program folder's table files")
  add_custom_target(program_tables ALL DEPENDS ${TALCARDS_TABLES_STAMP})
  add_dependencies(programs program_tables)
  install(CODE "
    file(GLOB tables \"${TALCARDS_TABLES_DIR}/*.dbf\")
    foreach(table \${tables})
      get_filename_component(name \${table} NAME)
      if(EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${name}\")
        message(STATUS \"Kept (holds data): \${CMAKE_INSTALL_PREFIX}/\${name}\")
      else()
        file(INSTALL \${table} DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")
      endif()
    endforeach()")
endif()

# The user guide (HTML), opened by F1 when the folder has no compiled help
# file. It belongs to the program, not to the user's data: every install
# replaces it.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION help
        FILES_MATCHING PATTERN "*.html" PATTERN "*.css")

if(WIN32 AND NOT TALCARDS_ENGINE_ONLY)
  include(cmake/WindowsDeploy.cmake)
endif()
