// Identifiers of Ostrel's resources and dialog controls, shared by the .rc and the code.
#pragma once

#define IDD_PROFILE 102
#define IDD_MAIN 109
#define IDD_ABOUT 112

#define IDB_ABOUT 117
#define IDB_LOGO 118
#define IDB_DIVIDER 119

#define IDI_OSTREL 126
