// Identifiers of Ostrel's resources and dialog controls, shared by the .rc and the code.
#pragma once

// Dialogs, bitmaps, icon
#define IDD_PROFILE 102
#define IDD_MAIN 109
#define IDD_ABOUT 112
#define IDB_ABOUT 117
#define IDB_LOGO 118
#define IDB_DIVIDER 119
#define IDI_OSTREL 126

// Main window (dialog 109)
#define IDC_PROFILE_LIST 1025
#define IDC_LABEL_1 1026
#define IDC_FIGURE_LIFE 1029
#define IDC_LABEL_2 1030
#define IDC_FIGURE_MONEY 1031
#define IDC_CLOSE 1032
#define IDC_FIGURE_CIGARETTES 1034
#define IDC_FIGURE_SMOKING_TIME 1035
#define IDC_LABEL_3 1036
#define IDC_LABEL_4 1037
#define IDC_LABEL_5 1038
#define IDC_DETAIL_LIFE 1039
#define IDC_EDIT_PROFILE 1040
#define IDC_DETAIL_MONEY 1041
#define IDC_NEW_PROFILE 1043
#define IDC_DETAIL_SMOKING_TIME 1044
#define IDC_PANEL_CAPTION_1 1045
#define IDC_PANEL_DAYS 1046
#define IDC_PANEL_DETAIL 1047
#define IDC_PANEL_CAPTION_2 1048
#define IDC_PANEL_PER_DAY 1049
#define IDC_PANEL_CAPTION_3 1050
#define IDC_REMOVE_PROFILE 1051
#define IDC_ABOUT 1052
#define IDC_COLOURS 1056
#define IDC_COPY 1057
#define IDC_LIST_LABEL 1058 // "Name:" before the name list
#define IDC_SCENARIO_1 1100
#define IDC_SCENARIO_2 1101
#define IDC_SCENARIO_3 1102

// Profile dialog (dialog 102); Save and Cancel are IDOK (1) and IDCANCEL (2)
#define IDC_PER_PACK 1001
#define IDC_PRICE 1003
#define IDC_PER_DAY 1008
#define IDC_QUITTED 1010
#define IDC_HABIT_FRAME 1019
#define IDC_QUIT_LABEL 1020
#define IDC_START_DATE 1016
#define IDC_QUIT_DATE 1017
#define IDC_QUIT_TIME 1021
#define IDC_QUIT_TIME_LABEL 1022 // hidden: what a screen reader says for the quit time
#define IDC_NAME 1046
#define IDC_CURRENCY 1057

// About dialog (dialog 112); Close is IDOK (1)
#define IDC_LINK 1033

// Tray menu commands
#define IDM_TURN_OFF 2002
#define IDM_EDIT_PROFILE 2003
#define IDM_ABOUT 2004
#define IDM_START_WITH_WINDOWS 2005
#define IDM_SHOW 2006
#define IDM_LANGUAGE 2007       // the row that opens the languages
#define IDM_LANGUAGE_FIRST 2100 // "Same as Windows"; each language follows, in order
