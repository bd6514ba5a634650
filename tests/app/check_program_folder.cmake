# Installs the build into a scratch prefix and checks that the ready program
# folder holds the programs, the exchange folders and every table file.
# -DBUILD_DIR=... -DPREFIX=... -DPROGRAMS="a;b" -DTABLES=ON|OFF
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()

set(expected ${PROGRAMS} TO_BANK FROM_BANK)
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
file(REMOVE_RECURSE ${PREFIX})
