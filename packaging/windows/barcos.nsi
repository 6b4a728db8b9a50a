; The Windows installer: makensis -DVERSION=V -DSOURCE=DIR -DOUT=FILE barcos.nsi
; DIR holds barcos.exe, Arquivos\, README.txt, LICENSE.txt and barcos.ico, as the zip does.
; 64-bit, into Program Files, with a Start menu entry (a race against the
; computer with every comfort, as the Linux desktop entry) and an
; uninstaller that removes what this installed and nothing of the player's
; (%APPDATA%\barcos, %LOCALAPPDATA%\barcos).
Unicode true
Target amd64-unicode
!include "x64.nsh"

Name "Barcos ${VERSION}"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES64\Barcos"
RequestExecutionLevel admin
Icon "${SOURCE}\barcos.ico"
UninstallIcon "${SOURCE}\barcos.ico"
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Barcos"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Barcos"
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${SOURCE}\barcos.exe"
  File "${SOURCE}\barcos.ico"
  File "${SOURCE}\README.txt"
  File "${SOURCE}\LICENSE.txt"
  File "${SOURCE}\THIRD-PARTY.txt"
  SetOutPath "$INSTDIR\Arquivos"
  File /r "${SOURCE}\Arquivos\*"
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Barcos.lnk" "$INSTDIR\barcos.exe" "--modern --regatta" "$INSTDIR\barcos.ico"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Barcos"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\barcos.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\Barcos.lnk"
  Delete "$INSTDIR\barcos.exe"
  Delete "$INSTDIR\barcos.ico"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY.txt"
  RMDir /r "$INSTDIR\Arquivos"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
