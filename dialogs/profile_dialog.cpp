// The profile dialog: the one place where a person's data is entered. It edits the
// store entry named by the current profile and, on Save, stores the record under
// its possibly new name, writes the store to the registry and makes it current.
#include "dialogs/profile_dialog.h"

#include <commctrl.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/profile_line.h"
#include "core/profile_store.h"
#include "registry/profile_values.h"
#include "registry/profile_reset.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "core/figure_format.h"
#include "core/program_clock.h"
#include "controls/dialog_template.h"
#include "controls/language.h"
#include "controls/currency.h"
#include "base/print_format.h"
#include "controls/display_scale.h"
#include "controls/message_box.h"
#include "controls/subclass.h"

// 2 to 30 in steps of 2, then 35 to 80 in steps of 5.
const char* const cigarettesPerDayList[25] = {"2",  "4",  "6",  "8",  "10", "12", "14", "16", "18",
                                              "20", "22", "24", "26", "28", "30", "35", "40", "45",
                                              "50", "55", "60", "65", "70", "75", "80"};
// 5 to 50 in steps of 5.
const char* const cigarettesPerPackList[10] = {"5",  "10", "15", "20", "25",
                                               "30", "35", "40", "45", "50"};

namespace {

void fillProfileDialog(HWND dialog);
void readProfileDialog(HWND dialog, Profile& record);
void fillNumberList(HWND dialog, int id, const char* const* list, int count, double value);
// The control's text as a number; `fallback` when it does not begin with one.
double readNumber(HWND dialog, int id, double fallback = 0.0);
void enableQuitControls(HWND dialog, bool enable);
bool subclassNumericEdit(HWND dialog, int id);

// Texts are read with a limit of 99 bytes: at most 98 characters and the NUL.
constexpr int kReadLimit = 99;
constexpr size_t kReadSize = kReadLimit;
constexpr char kEditProcProperty[] = "_EL_Original_Proc_";
// The characters that Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X type.
constexpr WPARAM kSelectAll = 1;
constexpr WPARAM kCopy = 3;
constexpr WPARAM kPaste = 22;
constexpr WPARAM kCut = 24;

// 1 when the last dialog saved a profile.
unsigned char savedFlag = 0;
// The key of the store entry being edited, taken when the dialog opens.
char openingName[kProfileNameSize] = "";

template <size_t N> constexpr int countOf(const char* const (&)[N]) {
    return static_cast<int>(N);
}

void readItemText(HWND dialog, int id, char* text) {
    text[0] = '\0';
    SendDlgItemMessageA(dialog, id, WM_GETTEXT, kReadLimit, reinterpret_cast<LPARAM>(text));
}

// Read as the registry line reads its numbers, with a full stop as the separator
// whatever the user's locale. False when the text does not begin with a number.
bool parseNumber(const char* text, double* value) {
    return readDouble(text, *value) != nullptr;
}

SYSTEMTIME pickerTime(HWND dialog, int id) {
    SYSTEMTIME time{};
    SendDlgItemMessageA(dialog, id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    return time;
}

void setPickerTime(HWND dialog, int id, const SYSTEMTIME& time) {
    SendDlgItemMessageA(dialog, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

void setPickerRange(HWND dialog, int id, const SYSTEMTIME& from, const SYSTEMTIME& to) {
    SYSTEMTIME range[2] = {from, to};
    SendDlgItemMessageA(dialog, id, DTM_SETRANGE, GDTR_MIN | GDTR_MAX,
                        reinterpret_cast<LPARAM>(range));
}

// The name as typed, in the program's code page, made storable by cleanTypedName
// (its first 99 characters, blanks for tabs, line breaks and underscores). It is
// read whole as UTF-16 and converted here, so no byte limit cuts a letter in two.
void readName(HWND dialog, char* name) {
    name[0] = '\0';
    HWND edit = GetDlgItem(dialog, IDC_NAME);
    const int length = GetWindowTextLengthW(edit);
    if (length <= 0) return;
    std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
    const int read = GetWindowTextW(edit, &wide[0], length + 1);
    // More than 99 characters never fit as a name: convert only what could.
    const int kept = read < static_cast<int>(kProfileNameSize) ? read : kProfileNameSize - 1;
    std::string bytes(static_cast<size_t>(kept) * 4 + 1, '\0');
    const int converted = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), kept, &bytes[0],
                                              static_cast<int>(bytes.size()) - 1, nullptr, nullptr);
    if (converted <= 0) return;
    bytes.resize(static_cast<size_t>(converted));
    cleanTypedName(GetACP(), &bytes[0]);
    printText(name, kProfileNameSize, "%s", bytes.c_str());
}

// The user's own decimal separator (a comma in German) as the user types it, read
// exactly whatever the code page; an empty text when it is the full stop, does not
// fit or cannot be shown.
void userDecimalSeparator(char* separator, int size) {
    if (!readLocaleText(LOCALE_SDECIMAL, separator, size) || std::strcmp(separator, ".") == 0)
        separator[0] = '\0';
}

// The price text with the user's decimal separator read as the point: "4,5" is 4.5
// for a German user, and the number is stored with a full stop whatever the locale.
// False when no number results; an infinite or undefined one (a pasted "1e999" or
// "nan") would not survive the registry line either.
bool parsePrice(const char* text, double* price) {
    char separator[8];
    userDecimalSeparator(separator, sizeof separator);
    char pointed[kReadSize];
    const size_t separatorLength = std::strlen(separator);
    size_t out = 0;
    for (const char* c = text; *c != '\0' && out + 1 < sizeof pointed;) {
        if (separatorLength > 0 && std::strncmp(c, separator, separatorLength) == 0) {
            pointed[out++] = '.';
            c += separatorLength;
        } else {
            pointed[out++] = *c++;
        }
    }
    pointed[out] = '\0';
    double value = 0.0;
    if (!parseNumber(pointed, &value) || !std::isfinite(value)) return false;
    *price = value == 0.0 ? 0.0 : value; // a pasted "-0" is stored as 0
    return true;
}

// The price with two decimals and the user's own separator ("4,50" for a German
// user), as the user would type it; parsePrice reads it back.
void formatPrice(double price, char* text, size_t size) {
    printText(text, size, "%.2lf", price);
    char separator[8];
    userDecimalSeparator(separator, sizeof separator);
    char* point = std::strchr(text, '.');
    if (point == nullptr || separator[0] == '\0') return;
    // The separator takes the point's place; a longer one shifts the decimals.
    char decimals[kReadSize];
    printText(decimals, sizeof decimals, "%s", point + 1);
    printText(point, size - static_cast<size_t>(point - text), "%s%s", separator, decimals);
}

// The price as Save takes it: a number, and not below zero.
bool readPrice(HWND dialog, double* price) {
    char text[kReadSize];
    readItemText(dialog, IDC_PRICE, text);
    return parsePrice(text, price) && *price >= 0.0;
}

void onSave(HWND dialog) {
    double price = 0.0;
    if (!readPrice(dialog, &price)) {
        showError("The price is incorrect!");
        SetFocus(GetDlgItem(dialog, IDC_PRICE));
        return;
    }
    Profile working;
    resetToDefaults(working);
    readProfileDialog(dialog, working);
    if (working.name[0] == '\0') {
        showError("Please enter a name...");
        return;
    }
    if (strcmp(working.name, openingName) != 0 && containsProfile(working.name)) {
        showInformation("This name is already in use...");
        return;
    }
    // A save that fails is undone at the next start or save, so the store goes back
    // to what it held and the dialog stays open with what the user typed.
    const ProfileStore before = app.profiles;
    replaceProfile(openingName, working);
    if (!saveAllProfiles()) {
        app.profiles = before;
        showError("The profile could not be saved!");
        return;
    }
    app.currentProfile = working;
    savedFlag = 1;
    EndDialog(dialog, 1);
}

INT_PTR onInitDialog(HWND dialog) {
    mirrorDialog(dialog); // made in the language in force: only its pictures
    keepDialogLayout(dialog);
    subclassNumericEdit(dialog, IDC_PRICE);
    SendDlgItemMessageA(dialog, IDC_PRICE, EM_LIMITTEXT, kReadLimit, 0);
    char symbol[kCurrencySymbolSize];
    SetDlgItemTextA(dialog, IDC_CURRENCY, getCurrencySymbol(symbol));
    printText(openingName, sizeof openingName, "%.*s", static_cast<int>(kProfileNameSize - 1),
              app.currentProfile.name);
    fillProfileDialog(dialog);
    ShowWindow(dialog, SW_SHOW);
    // The keyboard starts on the name, its text selected: typing replaces it, and
    // Enter still presses the default button, Save.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_NAME)),
                 TRUE);
    return FALSE; // the focus is set
}

// Only clicks (notification 0) of Save, Cancel and the quitter switch are handled.
INT_PTR onCommand(HWND dialog, WPARAM wParam) {
    if (HIWORD(wParam) != 0) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: onSave(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, 1); return TRUE;
    case IDC_QUITTED:
        enableQuitControls(dialog, IsDlgButtonChecked(dialog, IDC_QUITTED) == BST_CHECKED);
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

bool showProfileDialog(HWND owner, HINSTANCE instance) {
    savedFlag = 0;
    const INT_PTR result =
        runLocalDialog(instance, IDD_PROFILE, owner, ProfileDialogProc, 0, nullptr, 0);
    if (result == 0 || result == -1) showError("FATAL ERROR: Can't open window!");
    return savedFlag != 0;
}

INT_PTR CALLBACK ProfileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return onInitDialog(dialog);
    case WM_COMMAND: return onCommand(dialog, wParam);
    case WM_CLOSE: EndDialog(dialog, 1); return TRUE; // the close box is Cancel
    case kGetDpiScaledSize: return answerDpiScaledSize(dialog, wParam, lParam);
    case WM_DPICHANGED:
        followDpiChange(dialog, LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return TRUE;
    case WM_DESTROY: releaseDialogLayout(dialog); return FALSE;
    default: return FALSE;
    }
}

namespace {

void fillProfileDialog(HWND dialog) {
    const Profile* stored = findProfile(openingName);
    if (stored == nullptr) {
        showError("FATAL ERROR: Can't find right data!");
        return;
    }
    const Profile record = *stored;

    setPickerTime(dialog, IDC_START_DATE, record.startTime);
    SYSTEMTIME earliest{};
    earliest.wYear = 1900;
    earliest.wMonth = 1;
    earliest.wDay = 1;
    // "Now" is the program clock's, which the figures measure against.
    SYSTEMTIME now = programNow();
    setPickerRange(dialog, IDC_START_DATE, earliest, now);

    // Nobody quits before they started, nor in the future.
    now = programNow();
    const SYSTEMTIME earliestQuit = isLater(record.startTime, now) ? now : record.startTime;
    setPickerRange(dialog, IDC_QUIT_DATE, earliestQuit, now);
    // The picker refuses a time outside its range and would keep the time it was
    // made with; a hand-edited quit time opens at the nearest end of the range
    // (see docs/design.md, clamps of out-of-range dates).
    SYSTEMTIME quit = record.quitTime;
    if (isLater(quit, now)) quit = now;
    if (isLater(earliestQuit, quit)) quit = earliestQuit;
    setPickerTime(dialog, IDC_QUIT_DATE, quit);
    setPickerTime(dialog, IDC_QUIT_TIME, quit);

    const bool quitted = record.smoking == 0;
    CheckDlgButton(dialog, IDC_QUITTED, quitted ? BST_CHECKED : BST_UNCHECKED);
    enableQuitControls(dialog, quitted);

    fillNumberList(dialog, IDC_PER_DAY, cigarettesPerDayList, countOf(cigarettesPerDayList),
                   record.cigarettesPerDay);
    fillNumberList(dialog, IDC_PER_PACK, cigarettesPerPackList, countOf(cigarettesPerPackList),
                   record.cigarettesPerPack);

    char price[kWindowTextSize];
    formatPrice(record.packPrice, price, sizeof price);
    SetDlgItemTextA(dialog, IDC_PRICE, price);
    SetDlgItemTextA(dialog, IDC_NAME, record.name);
}

void readProfileDialog(HWND dialog, Profile& record) {
    record.startTime = pickerTime(dialog, IDC_START_DATE);
    record.smoking = IsDlgButtonChecked(dialog, IDC_QUITTED) == BST_CHECKED ? 0 : 1;

    // The date from one picker, the time of day from the other; the milliseconds
    // stay those of the date picker.
    record.quitTime = pickerTime(dialog, IDC_QUIT_DATE);
    const SYSTEMTIME timeOfDay = pickerTime(dialog, IDC_QUIT_TIME);
    record.quitTime.wHour = timeOfDay.wHour;
    record.quitTime.wMinute = timeOfDay.wMinute;
    record.quitTime.wSecond = timeOfDay.wSecond;
    // Clamped to the program clock, so that a quit time entered as now never counts
    // as still to come (see docs/design.md, one clock).
    const SYSTEMTIME now = programNow();
    if (isLater(record.quitTime, now)) record.quitTime = now;

    // With empty lists (no store entry was found) the record keeps its defaults.
    record.cigarettesPerDay = readNumber(dialog, IDC_PER_DAY, record.cigarettesPerDay);
    record.cigarettesPerPack = readNumber(dialog, IDC_PER_PACK, record.cigarettesPerPack);

    readName(dialog, record.name);

    char price[kReadSize];
    readItemText(dialog, IDC_PRICE, price);
    parsePrice(price, &record.packPrice);
}

// The shortest text that reads back as exactly `value` ("15", "12.5").
void formatListNumber(double value, char (&text)[32]) {
    for (int digits = 6; digits <= 17; ++digits) {
        printText(text, sizeof text, "%.*g", digits, value);
        double back = 0.0;
        if (parseNumber(text, &back) && back == value) return;
    }
}

void fillNumberList(HWND dialog, int id, const char* const* list, int count, double value) {
    SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0);
    LRESULT selected = -1;
    int insertAt = -1; // the first entry above the value
    for (int i = 0; i < count; ++i) {
        const LRESULT index =
            SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list[i]));
        double entry = 0.0;
        if (!parseNumber(list[i], &entry)) continue;
        if (entry == value) selected = index; // a later equal entry would win
        if (entry > value && insertAt < 0) insertAt = static_cast<int>(index);
    }
    // A stored number that the list lacks (hand-edited, or from an older list) gets an
    // entry of its own in order: falling back to the first entry would store that entry
    // at the next Save although the user changed nothing.
    if (selected < 0 && count > 0 && std::isfinite(value)) {
        char text[32];
        formatListNumber(value, text);
        selected = SendDlgItemMessageA(dialog, id, CB_INSERTSTRING, insertAt,
                                       reinterpret_cast<LPARAM>(text));
    }
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, selected >= 0 ? selected : 0, 0);
}

double readNumber(HWND dialog, int id, double fallback) {
    char text[kReadSize];
    readItemText(dialog, id, text);
    double value = 0.0;
    return parseNumber(text, &value) ? value : fallback;
}

void enableQuitControls(HWND dialog, bool enable) {
    EnableWindow(GetDlgItem(dialog, IDC_QUIT_DATE), enable);
    EnableWindow(GetDlgItem(dialog, IDC_QUIT_TIME), enable);
    EnableWindow(GetDlgItem(dialog, IDC_QUIT_LABEL), enable);
    EnableWindow(GetDlgItem(dialog, IDC_QUIT_TIME_LABEL), enable);
}

bool subclassNumericEdit(HWND dialog, int id) {
    if (!subclassWindow(GetDlgItem(dialog, id), kEditProcProperty, NumericEditProc)) {
        showError("cant subclass control");
        return false;
    }
    return true;
}

} // namespace

LRESULT CALLBACK NumericEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC previous = reinterpret_cast<WNDPROC>(GetPropA(window, kEditProcProperty));
    switch (message) {
    case WM_CHAR: {
        if (wParam == kSelectAll) {
            // Not every edit control selects its text for Ctrl+A itself.
            SendMessageA(window, EM_SETSEL, 0, -1);
            return 0;
        }
        // Digits, the point, the user's own decimal separator, backspace and the
        // clipboard's Ctrl+C, Ctrl+V and Ctrl+X; pasting is not filtered.
        char separator[8];
        userDecimalSeparator(separator, sizeof separator);
        const bool userSeparator = separator[0] != '\0' && separator[1] == '\0' &&
                                   wParam == static_cast<unsigned char>(separator[0]);
        const bool passes = (wParam >= '0' && wParam <= '9') || wParam == '.' ||
                            wParam == VK_BACK || wParam == kCopy || wParam == kPaste ||
                            wParam == kCut || userSeparator;
        if (!passes) return 0;
        break;
    }
    case WM_DESTROY: unsubclassWindow(window, kEditProcProperty); break;
    default: break;
    }
    return callPreviousProc(previous, window, message, wParam, lParam);
}
