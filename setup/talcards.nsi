; The Windows setup of the program (scripts/windows-setup.sh builds it):
; makensis -INPUTCHARSET UTF8 -DDIST=<program folder> -DVERSION=<x.y> -DOUTFILE=<setup.exe> talcards.nsi
;
; The program keeps its tables in its own folder, so it is installed for the
; user into a folder the user can write to (C:\Зарплата ТАЛ by default, which
; any user may create); a folder that cannot be written is refused on the
; folder page. Installing over a folder replaces the programs and keeps every
; table file and talcards.ini; uninstalling removes the programs and asks
; before removing the tables (default: keep them; a silent uninstall keeps
; them). Silent install: setup.exe /S /D=FOLDER.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Зарплатный проект ТАЛ"
!define PUBLISHER "ПАО «Банк «Тальмира»"  ; the bank named in the program's title
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\talcards"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "C:\Зарплата ТАЛ"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${PRODUCT}»"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Программа установит «${PRODUCT}» версии ${VERSION}.$\r$\n$\r$\nПрограмма хранит таблицы с данными в своей папке. Выберите папку, в которую у вас есть право записи; при установке поверх прежней все таблицы и файл настроек сохраняются.$\r$\n$\r$\nНажмите «Далее» для продолжения."
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "Программа хранит таблицы в папке установки, поэтому папка должна быть доступна вам для записи (папка в «Program Files» без прав администратора не подойдёт). Для работы нескольких копий программы с одними данными укажите папку на общем сетевом диске."
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolderWritable
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\talcards.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

; The folder page: the chosen folder must take a file.
Function CheckFolderWritable
  ClearErrors
  CreateDirectory "$INSTDIR"
  FileOpen $0 "$INSTDIR\talcards-setup.probe" w
  ${If} ${Errors}
    MessageBox MB_ICONEXCLAMATION|MB_OK "В папку «$INSTDIR» нельзя записывать файлы.$\r$\n$\r$\nПрограмма хранит свои таблицы в папке установки и в такой папке работать не сможет. Выберите папку, доступную вам для записи, например «C:\Зарплата ТАЛ»."
    Abort
  ${EndIf}
  FileClose $0
  Delete "$INSTDIR\talcards-setup.probe"
FunctionEnd

Section "Программа" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  ; The programs and what they load are replaced; the table files only
  ; written where the folder has none, since they hold the user's data.
  SetOverwrite on
  File /r /x *.dbf /x talcards.ini "${DIST}\*"
  SetOverwrite off
  File "${DIST}\*.dbf"
  SetOverwrite on
  CreateDirectory "$INSTDIR\TO_BANK"
  CreateDirectory "$INSTDIR\FROM_BANK"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\talcards.exe" "" "$INSTDIR\talcards.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Руководство пользователя.lnk" "$INSTDIR\help\index.html"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Удалить программу.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\talcards.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "Значок на рабочем столе" SecDesktop
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\talcards.exe" "" "$INSTDIR\talcards.exe" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "Программа, её таблицы (уже имеющиеся в папке сохраняются) и руководство пользователя."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "Значок «${PRODUCT}» на рабочем столе."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  ; The programs, the files Qt loads, the fonts, icons and the guide.
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\qt.conf"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\tls"
  RMDir /r "$INSTDIR\imageformats"
  RMDir /r "$INSTDIR\fonts"
  RMDir /r "$INSTDIR\icons"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\help"
  ; The user's data only when asked for (default, and silently: kept).
  MessageBox MB_ICONQUESTION|MB_YESNO|MB_DEFBUTTON2 "Удалить также таблицы с данными (сотрудники, организации, реестры), файл настроек и папки обмена TO_BANK и FROM_BANK?$\r$\n$\r$\nПри ответе «Нет» они остаются в папке «$INSTDIR»." /SD IDNO IDNO keep
    Delete "$INSTDIR\*.dbf"
    Delete "$INSTDIR\talcards.ini"
    RMDir /r "$INSTDIR\TO_BANK"
    RMDir /r "$INSTDIR\FROM_BANK"
  keep:
  RMDir "$INSTDIR"

  Delete "$DESKTOP\${PRODUCT}.lnk"
  RMDir /r "$SMPROGRAMS\${PRODUCT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
