; Ostrel's installer: for the current user, with no administrator, into
; %LOCALAPPDATA%\Programs\Ostrel. packaging/build-installer.sh builds it with makensis:
;   makensis -DVERSION=1.0.0 -DPROGRAM=Ostrel.exe -DLICENSE=LICENSE.txt
;            -DREADME=README.txt -DICON=ostrel.ico -DLANGUAGES=languages.nsh
;            -DOUTFILE=setup.exe ostrel.nsi
; LANGUAGES is written by packaging/installer_languages.py from po/installer/.
; /S installs, upgrades and uninstalls with no window. The installer and the
; uninstaller speak the language Windows shows, English when it has none of them.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; The name users expect ends in "setup"; the manifest (RequestExecutionLevel) keeps
; Windows from guessing about it by that name.
!pragma warning disable 9000

!ifndef VERSION | PROGRAM | LICENSE | README | ICON | LANGUAGES | OUTFILE
  !error "VERSION, PROGRAM, LICENSE, README, ICON, LANGUAGES and OUTFILE are given on the command line"
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include nsDialogs.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ostrel"
!define APP_KEY "Software\Ostrel"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define PUBLISHER "Ostrel developers"

; What a second start of Ostrel looks for: a dialog titled "Ostrel" that holds the
; profile list (IDC_PROFILE_LIST). Its "Turn it off!" command is IDM_TURN_OFF.
!define MAIN_WINDOW_CLASS "#32770"
!define MAIN_WINDOW_TITLE "Ostrel"
!define IDC_PROFILE_LIST 1025
!define IDM_TURN_OFF 2002
; Held by every running Ostrel from its first moment (startup/startup.cpp).
!define MUTEX "OstrelMutex"
; A window that does not take the command within this time is given up; a process
; that took it has this long to end.
!define ANSWER_MS 5000
!define EXIT_MS 10000

Name "Ostrel"
Caption "$(SetupCaption)"
UninstallCaption "$(UninstallerCaption)"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Ostrel"
; An upgrade goes where the last install went (/D= may have moved it).
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Ostrel ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
; The version information of one language. makensis takes no $(...) here: each
; language gives its description as it stands.
!macro VERSION_KEYS LANGUAGE DESCRIPTION
  VIAddVersionKey /LANG=${LANGUAGE} "ProductName" "Ostrel"
  VIAddVersionKey /LANG=${LANGUAGE} "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANGUAGE} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANGUAGE} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANGUAGE} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${LANGUAGE} "LegalCopyright" "${PUBLISHER}"
  VIAddVersionKey /LANG=${LANGUAGE} "OriginalFilename" "Ostrel-${VERSION}-setup.exe"
!macroend

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Ostrel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(StartOstrel)"

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.OptionsPage un.OptionsLeave
!insertmacro MUI_UNPAGE_INSTFILES

; English first: the language of those whose Windows shows none of the others.
!insertmacro MUI_LANGUAGE "English"

; Ostrel's own texts, in English. po/installer/installer.pot holds them as
; msgids; packaging/installer_languages.py repeats each line with a ${LANG_ENGLISH}
; text for every catalogue, translated, in ${LANGUAGES}.
LangString SetupCaption ${LANG_ENGLISH} "Ostrel ${VERSION} Setup"
LangString UninstallerCaption ${LANG_ENGLISH} "Ostrel Uninstall"
LangString StartOstrel ${LANG_ENGLISH} "Start Ostrel"
LangString EndingOstrel ${LANG_ENGLISH} "Ending the running Ostrel"
LangString StillRunning ${LANG_ENGLISH} "Ostrel is still running.$\r$\n$\r$\nEnd it with $\"Turn it off!$\" in the menu of its icon next to the clock (or answer the message it shows), then click Retry."
LangString NothingChanged ${LANG_ENGLISH} "Ostrel is still running: nothing was changed"
LangString UninstallTitle ${LANG_ENGLISH} "Uninstall Ostrel"
LangString UninstallSubtitle ${LANG_ENGLISH} "Remove Ostrel from this computer."
LangString UninstallText ${LANG_ENGLISH} "Ostrel will be removed from $INSTDIR. Your profiles and settings are kept, so that a later install finds them, unless you tick the box."
LangString AlsoRemoveProfiles ${LANG_ENGLISH} "Also remove my profiles"
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "Ostrel Setup"

!include /CHARSET=UTF8 "${LANGUAGES}"

Var RanBefore        ; 1 when a running Ostrel was ended to replace it
Var RemoveProfiles   ; 1 when the user ticked "Also remove my profiles"
Var ProfilesBox

; Ends every running Ostrel the way its "Turn it off!" does, and waits for each
; process to exit. A window is Ostrel's only as a second start judges it (class,
; title and the profile list): a decoy titled "Ostrel" is passed over. A window
; that does not answer, a process that does not end in time, or an Ostrel with no
; main window, stops the work with a message (silently: with exit code 2), so
; nothing is left half replaced.
!macro DEFINE_END_OSTREL prefix
Function ${prefix}EndOstrel
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $0 0
  again:
    FindWindow $0 "${MAIN_WINDOW_CLASS}" "${MAIN_WINDOW_TITLE}" "" $0
    ${If} $0 == 0
      Goto done
    ${EndIf}
    GetDlgItem $1 $0 ${IDC_PROFILE_LIST}
    ${If} $1 == 0
      Goto again ; not Ostrel's window
    ${EndIf}
    DetailPrint "$(EndingOstrel)"
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r2) i'
    ; SYNCHRONIZE: enough to wait for it
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r2) p .r3'
    ; SMTO_ABORTIFHUNG (2): a hung window cannot hold the installer
    System::Call 'user32::SendMessageTimeout(p r0, i 0x0111, p ${IDM_TURN_OFF}, p 0, i 2, i ${ANSWER_MS}, *p 0) p .r4'
    StrCpy $1 1 ; WAIT_TIMEOUT unless the process is seen to end
    ${If} $4 != 0
    ${AndIf} $3 != 0
      System::Call 'kernel32::WaitForSingleObject(p r3, i ${EXIT_MS}) i .r1'
    ${EndIf}
    ${If} $3 != 0
      System::Call 'kernel32::CloseHandle(p r3)'
    ${EndIf}
    ${If} $1 == 0
      StrCpy $RanBefore 1
      StrCpy $0 0 ; look again from the start: the windows have changed
      Goto again
    ${EndIf}
  still_running:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY retry
    DetailPrint "$(NothingChanged)"
    SetErrorLevel 2
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
    Quit
  retry:
    StrCpy $0 0
    Goto again
  done:
    ; An Ostrel with no main window yet (its first-run message is up) still holds
    ; its single-instance mutex, and its file.
    System::Call 'kernel32::OpenMutex(i 0x00100000, i 0, t "${MUTEX}") p .r1'
    ${If} $1 != 0
      System::Call 'kernel32::CloseHandle(p r1)'
      Goto still_running
    ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_END_OSTREL ""
!insertmacro DEFINE_END_OSTREL "un."

Function .onInit
  SetShellVarContext current
  StrCpy $RanBefore 0
FunctionEnd

Section "Ostrel"
  SetShellVarContext current
  Call EndOstrel
  SetOutPath "$INSTDIR"
  File "/oname=Ostrel.exe" "${PROGRAM}"
  File "/oname=README.txt" "${README}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Ostrel.lnk" "$INSTDIR\Ostrel.exe" "" "$INSTDIR\Ostrel.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Ostrel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Ostrel.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; An upgrade brings back the copy it ended. Otherwise the finish page offers it.
  ${If} ${Silent}
  ${AndIf} $RanBefore == 1
    Exec '"$INSTDIR\Ostrel.exe"'
  ${EndIf}
SectionEnd

Function un.onInit
  SetShellVarContext current
  StrCpy $RemoveProfiles 0
FunctionEnd

Function un.OptionsPage
  !insertmacro MUI_HEADER_TEXT "$(UninstallTitle)" "$(UninstallSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ; Hebrew's page right to left, as Modern UI's own pages have it: nsDialogs leaves
  ; that to the page.
  nsDialogs::SetRTL $(^RTL)
  ${NSD_CreateLabel} 0 0 100% 36u "$(UninstallText)"
  Pop $0
  ${NSD_CreateCheckbox} 0 44u 100% 12u "$(AlsoRemoveProfiles)"
  Pop $ProfilesBox
  GetDlgItem $0 $HWNDPARENT 1
  SendMessage $0 ${WM_SETTEXT} 0 "STR:$(^UninstallBtn)"
  nsDialogs::Show
FunctionEnd

Function un.OptionsLeave
  ${NSD_GetState} $ProfilesBox $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $RemoveProfiles 1
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  SetAutoClose true
  Call un.EndOstrel
  Delete "$INSTDIR\Ostrel.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR" ; only when empty: files the user put there stay
  Delete "$SMPROGRAMS\Ostrel.lnk"

  ; The Run value goes only when it starts this copy: one that starts Ostrel from
  ; somewhere else is another copy's.
  ReadRegStr $0 HKCU "${RUN_KEY}" "Ostrel"
  StrCpy $1 $0 1
  ${If} $1 == '"'
    StrCpy $0 $0 "" 1
  ${EndIf}
  StrLen $2 "$INSTDIR\"
  StrCpy $1 $0 $2
  ${If} $1 == "$INSTDIR\" ; StrCmp ignores case, as Windows' paths do
    DeleteRegValue HKCU "${RUN_KEY}" "Ostrel"
  ${EndIf}

  ${If} $RemoveProfiles == 1
    DeleteRegKey HKCU "${APP_KEY}"
  ${EndIf}
  ; Last: an uninstall that stops half way is still listed under Apps.
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
