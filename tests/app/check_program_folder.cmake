# Installs the build into a scratch prefix and checks that the ready program
# folder holds the programs, the exchange folders, the user guide and every
# table file, and that installing again over a folder in use keeps its tables.
# -DBUILD_DIR=... -DPREFIX=... -DPROGRAMS="a;b" -DTABLES=ON|OFF
function(install_into prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed: ${rc}")
  endif()
endfunction()

file(REMOVE_RECURSE ${PREFIX})
install_into(${PREFIX})

set(expected ${PROGRAMS} TO_BANK FROM_BANK help/index.html help/style.css)
if(TABLES)
  list(APPEND expected ps_options.dbf ps_database.dbf head_temp.dbf database_temp.dbf
       vd_head.dbf vd_database.dbf dict_sex.dbf dict_typedoc.dbf dict_country.dbf
       dict_region.dbf dict_typeplace.dbf dict_typestreet.dbf dict_resident.dbf)
endif()
foreach(name ${expected})
  if(NOT EXISTS ${PREFIX}/${name})
    message(FATAL_ERROR "missing from the program folder: ${name}")
  endif()
endforeach()
foreach(dir TO_BANK FROM_BANK)
  file(GLOB content ${PREFIX}/${dir}/*)
  if(NOT IS_DIRECTORY ${PREFIX}/${dir} OR content)
    message(FATAL_ERROR "${dir} must be an empty folder")
  endif()
endforeach()
foreach(program ${PROGRAMS})
  if(IS_DIRECTORY ${PREFIX}/${program})
    message(FATAL_ERROR "${program} is not a program file")
  endif()
endforeach()
if(TABLES)
  file(WRITE ${PREFIX}/ps_database.dbf "the user's employees")
  install_into(${PREFIX})
  file(READ ${PREFIX}/ps_database.dbf kept)
  if(NOT kept STREQUAL "the user's employees")
    message(FATAL_ERROR "installing again overwrote a table of the folder")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
