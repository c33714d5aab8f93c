; The Windows installer of the configurator: the program, kr4ctl.exe, kr4-sim.exe, Qt's Polish texts beside
; them, the operator's guide with its pictures, a Start-menu folder and an uninstaller. scripts/windows-build.sh runs makensis with
; /DVERSION=..., /DSTAGE=<folder with the files> and /DOUTFILE=<installer to write>.
; "kr4-configurator-setup.exe /S" installs silently, "/D=FOLDER" (last) chooses the folder.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define PRODUCT "Konfigurator KR-4"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\kr4-configurator"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin

!define MUI_ICON "${STAGE}\kr4-configurator.ico"
!define MUI_UNICON "${STAGE}\kr4-configurator.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\kr4-configurator.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

Section "Program"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\kr4-configurator.exe"
  File "${STAGE}\kr4ctl.exe"
  File "${STAGE}\kr4-sim.exe"
  File "${STAGE}\qt.conf"
  File "${STAGE}\kr4-configurator.ico"
  SetOutPath "$INSTDIR\translations"
  File "${STAGE}\translations\qtbase_pl.qm"
  ; The program shows the guide itself (F1); the files are there to read or print without it.
  SetOutPath "$INSTDIR\instrukcja"
  File "${STAGE}\instrukcja\*.*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\kr4-configurator.exe" "" \
    "$INSTDIR\kr4-configurator.ico"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Odinstaluj.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kr4-configurator.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Odinstaluj.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  Delete "$INSTDIR\kr4-configurator.exe"
  Delete "$INSTDIR\kr4ctl.exe"
  Delete "$INSTDIR\kr4-sim.exe"
  Delete "$INSTDIR\qt.conf"
  Delete "$INSTDIR\kr4-configurator.ico"
  Delete "$INSTDIR\translations\qtbase_pl.qm"
  RMDir "$INSTDIR\translations"
  Delete "$INSTDIR\instrukcja\*.*"
  RMDir "$INSTDIR\instrukcja"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
