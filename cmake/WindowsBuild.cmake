# The Windows build.
#
# With a Qt for Windows (Qt6 found, e.g. the one scripts/windows-qt.sh makes,
# through CMAKE_PREFIX_PATH) the whole program is built as elsewhere, against
# Qt's DLLs and the compiler's runtime DLLs, which scripts/windows-app.sh puts
# beside the programs. Without one, as in the plain cross build with mingw-w64
# (cmake/mingw-w64-x86_64.cmake), TALCARDS_ENGINE_ONLY is set: the dataset
# framework, the engine, dbftool and their tests are built, linked statically,
# and nothing that needs Qt. Neither needs ICU: text order, the grid's sort keys
# and the OEM code page come from the system.
#
# GoogleTest for a cross build is compiled from the sources Debian's
# libgtest-dev installs (TALCARDS_GTEST_SOURCES), with the cross compiler.
find_package(Qt6 QUIET COMPONENTS Core Gui Widgets Network PrintSupport Test)
if(Qt6_FOUND)
  set(CMAKE_AUTOMOC ON)
else()
  set(TALCARDS_ENGINE_ONLY ON)
  add_link_options(-static)  # the programs run without the compiler's DLLs
endif()
set(TALCARDS_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
# mingw-w64's GCC 12 takes "text" + std::string for an overlapping copy
# (-Wrestrict), a false finding the Linux compiler does not make.
add_compile_options(-Wno-restrict)

set(TALCARDS_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources for a cross build")
if(TALCARDS_BUILD_TESTS AND CMAKE_CROSSCOMPILING AND EXISTS ${TALCARDS_GTEST_SOURCES}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TALCARDS_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Test cases left out of the Windows build (a gtest filter): what they check
# holds only elsewhere, or they need a program Windows has not.
# - poppler's pdftotext reads the printed PDF back (a Linux program);
# - the table engine names a missing file by its folder and name joined with
#   "\\" (the engine's own tests expect it so), where the cases expect the "/"
#   they gave;
# - a POSIX shell writes to /dev/full;
# - bytes that are not UTF-8 cannot pass through Windows' UTF-16 command line;
# - Windows always has its clipboard, and no folder without write permission;
# - a FIFO planted where a file is expected (Windows keeps none at a path);
# - Fusion's header arrows (Windows draws its own style), and window sizes
#   reckoned with the program's fonts, which a test program under wine's
#   offscreen platform has not;
# - a file-size limit (ulimit), which Windows has not;
# - a file name with a direction mark, which the test makes through a narrow
#   path.
set(TALCARDS_TEST_FILTER "-LookAndFeel.SortArrowsPointUpForAscendingAndDownForDescending:\
RegisterCheckWindowTest.AFewFindingsAreShownWholeWithoutScrolling:\
RegisterPrintCommandTest.ThePreviewFillsTheScreenWithItsWholeToolBar:\
EmployeePagesTest.AtTenTwentyFourPixelsTheListsKeepRoomForATwentyLetterFamilyName:\
ExportFileTest.ALinkOrSpecialFileAtTheNameIsRefusedAndNothingOutsideChanges:\
CliTest.ImportRefusals:SettingsFile.AFileThatIsNoSmallRegularFileIsRefusedWithItsMessage:\
TempFiles.AReplacementRefusesLinksFoldersAndSpecialFilesAtTheTarget:PrintoutPdfTest.*:CliRegisterTest.PrintRegisterWritesThePdfOfTheEditorsOpeningOrder:\
DbfDatasetText.ANameNoFileCanHaveIsAMissingFile:DmTablesTest.MissingTableIsReportedByTheTableLayer:\
DbfTool.OpeningErrors:DbftoolInfo.ErrorsGoToStandardErrorAlone:DbfToolInput.EverySubcommandOpensThroughTheDataset:\
DbfToolInput.NamesNoFileCanHaveAreMissingFiles:DbfToolEval.ErrorsGoToStandardErrorWithExitOne:\
DbfToolInput.ArgumentsAreCheckedBeforeActing:RegisterStoreFaultTest.AWriteThatFailsAtAnyCallLeavesTheRegistersAsTheyWere:\
DbfToolList.OutputThatCannotBeWrittenIsAnError:\
DbfToolInput.BytesFromOutsideAreShownEscaped:CliTest.ForeignBytesAndNumbersOutOfRangeAreNamed:\
CliTest.AnUnreachableDisplaySkipsTheClipboard:DbfToolAppend.AFailedAppendSaysSoAndLeavesTheTableAsItWas:\
CliTest.OrganizationsAndInformationLinesAreEscaped:CliTest.OutputThatCannotBeWrittenFailsTheCommand:MenusTest.ASettingsFileThatCannotBeWrittenIsReportedAndTheChoiceKept")
