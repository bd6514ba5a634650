# The Windows program folder: beside the programs, everything they load at
# run time, since Windows has none of it. Included by cmake/Dist.cmake in a
# Windows build against a shared Qt.
#
# - Qt's DLLs and the compiler's runtime DLLs (libstdc++, libgcc, winpthread);
# - Qt's plugins in their folders beside the programs, where Qt looks for them
#   (platforms, styles, tls, imageformats);
# - qt.conf: the program folder is Qt's prefix, so that translations/ holds
#   the Russian texts of Qt's own dialogs;
# - fonts/: Liberation Sans, loaded at start (core/program_fonts.h);
# - icons/: the icon theme the Linux build takes from the system, in its
#   bitmap sizes (the SVG pictures need a module this Qt does not build).
set(TALCARDS_FONTS_DIR /usr/share/fonts/truetype/liberation CACHE PATH "Liberation Sans fonts shipped with Windows builds")
set(TALCARDS_ICON_THEME_DIR /usr/share/icons/Tango CACHE PATH "Icon theme shipped with Windows builds")
set(TALCARDS_QT_TRANSLATIONS /usr/share/qt6/translations/qtbase_ru.qm CACHE FILEPATH "Russian texts of Qt's dialogs")

set(qt_dlls)
foreach(module Core Gui Widgets Network PrintSupport)
  list(APPEND qt_dlls $<TARGET_FILE:Qt6::${module}>)
endforeach()
install(FILES ${qt_dlls} DESTINATION .)

foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}")
    message(FATAL_ERROR "The compiler's ${dll} was not found")
  endif()
  install(FILES ${path} DESTINATION .)
endforeach()

get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
foreach(plugin platforms/qwindows styles/qwindowsvistastyle tls/qschannelbackend imageformats/qico
               imageformats/qjpeg imageformats/qgif)
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES ${qt_prefix}/plugins/${plugin}.dll DESTINATION ${folder})
endforeach()

install(CODE "file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/qt.conf\" \"[Paths]\\nPrefix = .\\nPlugins = .\\n\")")
install(FILES ${TALCARDS_QT_TRANSLATIONS} DESTINATION translations)
install(DIRECTORY ${TALCARDS_FONTS_DIR}/ DESTINATION fonts FILES_MATCHING PATTERN "LiberationSans-*.ttf")
install(FILES ${TALCARDS_ICON_THEME_DIR}/index.theme DESTINATION icons/Tango)
install(DIRECTORY ${TALCARDS_ICON_THEME_DIR}/16x16 ${TALCARDS_ICON_THEME_DIR}/22x22 ${TALCARDS_ICON_THEME_DIR}/24x24
                  ${TALCARDS_ICON_THEME_DIR}/32x32 DESTINATION icons/Tango)
