; torvactl.exe's folder on PATH and off it again, through
; torva-path-entry.exe: the installer's own strings hold 1,024 characters,
; and a PATH read through them comes back cut or empty. The program reads
; and writes PATH whole; here it is only run and its line shown.

!include LogicLib.nsh

; Runs torva-path-entry.exe ACTION (add, remove) for SCOPE (all, user) on
; $INSTDIR\bin. Its line goes into the details; an outcome of BOX_FROM or
; above (1 nothing to change, 2 could not) also into a message box, which a
; silent install leaves out.
!macro TORVA_PATH_ENTRY ACTION SCOPE BOX_FROM
  nsExec::ExecToStack '"$INSTDIR\bin\torva-path-entry.exe" ${ACTION} ${SCOPE} "$INSTDIR\bin"'
  Pop $0
  Pop $1
  ${If} $0 == "error"
  ${OrIf} $0 == "timeout"
    StrCpy $1 "$INSTDIR\bin\torva-path-entry.exe could not be run ($0), so PATH was left as it was."
    StrCpy $0 2
  ${EndIf}
  ; Its line ends with CR LF.
  StrCpy $2 $1 2 -2
  ${If} $2 == "$\r$\n"
    StrCpy $1 $1 -2
  ${EndIf}
  DetailPrint $1
  ${If} $0 >= ${BOX_FROM}
    MessageBox MB_OK|MB_ICONEXCLAMATION $1 /SD IDOK
  ${EndIf}
!macroend

; The choice made on the options page (or by /PATH= in a silent install);
; nothing when none was made.
!macro TORVA_ADD_TO_PATH
  ${If} $DO_NOT_ADD_TO_PATH != "1"
    ${If} $ADD_TO_PATH_ALL_USERS == "1"
      !insertmacro TORVA_PATH_ENTRY add all 1
    ${ElseIf} $ADD_TO_PATH_CURRENT_USER == "1"
      !insertmacro TORVA_PATH_ENTRY add user 1
    ${EndIf}
  ${EndIf}
!macroend

; The same choice, as the installer recorded it for the uninstaller.
!macro TORVA_REMOVE_FROM_PATH
  ${If} $DO_NOT_ADD_TO_PATH != "1"
    ${If} $ADD_TO_PATH_ALL_USERS == "1"
      !insertmacro TORVA_PATH_ENTRY remove all 2
    ${ElseIf} $ADD_TO_PATH_CURRENT_USER == "1"
      !insertmacro TORVA_PATH_ENTRY remove user 2
    ${EndIf}
  ${EndIf}
!macroend
