; Pixmora's installer: a per-user install without administrator rights, with a
; Start-menu and a "Send to" shortcut and an entry in Apps & features.
;
; makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DARCH=win64|win32 -DSTAGE=folder
;          -DICON=pixmora.ico -DOUTFILE=setup.exe installer.nsi
; STAGE holds Pixmora.exe, pixmora-cli.exe, README.txt and LICENSE.txt.
Unicode true
; The 64-bit installer is a 64-bit program itself, like what it installs: 32-bit
; Windows refuses to start it, with its own message. The 32-bit one runs everywhere.
!if "${ARCH}" == "win64"
  Target amd64-unicode
!endif

!include MUI2.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pixmora"
; The settings the window remembers for the user.
!define SETTINGS_KEY "Software\Pixmora"

Name "Pixmora ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Pixmora"
; A second install goes where the first one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
BrandingText "Pixmora ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "CompanyName" "Pixmora"
VIAddVersionKey /LANG=0 "ProductName" "Pixmora"
VIAddVersionKey /LANG=0 "FileDescription" "Pixmora ${VERSION} setup (${ARCH})"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 Pixmora. MIT License."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Pixmora.exe"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The installer speaks the language of the user's Windows: Chinese or English.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

Section "Pixmora"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\Pixmora.exe"
  File "${STAGE}\pixmora-cli.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Pixmora.lnk" "$INSTDIR\Pixmora.exe"
  ; Explorer's "Send to" starts Pixmora with the chosen pictures.
  CreateShortcut "$SENDTO\Pixmora.lnk" "$INSTDIR\Pixmora.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pixmora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Pixmora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Pixmora.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as Apps & features reads it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; Only what the installer put there: the folder may hold the user's own files.
  Delete "$INSTDIR\Pixmora.exe"
  Delete "$INSTDIR\pixmora-cli.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Pixmora.lnk"
  Delete "$SENDTO\Pixmora.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
