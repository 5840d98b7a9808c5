// The resources linked into the program, read back the way Windows reads them:
// the dialog templates byte by byte against the layout tables, the dialogs
// created for real, the bitmaps, the icon, the manifest and the version block.
#include <windows.h>
#include <commctrl.h>
#include <winver.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "resources/image_checksums.h"
#include "resources/resource_ids.h"
#include "dialogs/about_dialog.h"

namespace {

// ---------------------------------------------------------------------------
// Expected layouts, control by control in template order.

// Stands for the About dialog's version line, which is made from the version
// numbers of the build (see aboutVersionLine below).
const char kVersionLine[] = "<version line>";

// One control as the template should hold it: the id, a class name compared without case, the
// style and extended style bit for bit, position and size in dialog units, and either its text or,
// when text is nullptr, the bitmap id that the template gives in place of a text.
struct ExpectedControl {
    int id;
    const char* windowClass;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    const char* text; // nullptr: the control shows the bitmap resource `image`
    WORD image;
};

// A dialog's expected header plus its control table. count must equal the table's length, which
// the table below fills with ARRAYSIZE. name labels both the test instance and every failure
// trace.
struct ExpectedDialog {
    const char* name;
    int id;
    const char* caption;
    DWORD style;
    DWORD exStyle;
    short cx, cy;
    const ExpectedControl* controls;
    size_t count;
};

// Style bits shared by the main dialog's controls. Every main entry is built on WS_CHILD |
// WS_VISIBLE, so the created-window test expects each main control to be visible.
const DWORD kChild = WS_CHILD | WS_VISIBLE;
const DWORD kScenarioButton =
    kChild | BS_AUTORADIOBUTTON | BS_PUSHLIKE | BS_MULTILINE | BS_CENTER | BS_NOTIFY;
const DWORD kPushButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
const DWORD kCentred = kChild | SS_CENTER;
const DWORD kCentredBoth = kChild | SS_CENTER | SS_CENTERIMAGE;
const DWORD kPanelStatic = kChild | SS_CENTER | WS_GROUP;
const DWORD kBitmap = kChild | SS_BITMAP | SS_REALSIZEIMAGE;

// The main dialog's controls in the order the template stores them, which is also the order their
// child windows come in. This order is not screen order, so a new control belongs where the
// template puts it. Entries with id -1 are unnamed statics and a group box.
const ExpectedControl mainControls[] = {
    {IDC_SCENARIO_2, "Button", kScenarioButton, 0, 7, 49, 102, 22, "", 0},
    {IDC_SCENARIO_1, "Button", kScenarioButton | WS_GROUP | WS_TABSTOP, 0, 7, 27, 102, 22, "", 0},
    {IDC_LIST_LABEL, "Static", kChild | SS_LEFT | WS_GROUP, 0, 9, 8, 22, 10, "Name:", 0},
    {IDC_PROFILE_LIST, "ComboBox",
     kChild | CBS_DROPDOWNLIST | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP | WS_TABSTOP, 0,
     32, 7, 78, 90, "", 0},
    {IDC_LABEL_1, "Static", kCentred, 0, 114, 34, 141, 9, "", 0},
    {IDC_FIGURE_LIFE, "Static", kCentredBoth, WS_EX_TRANSPARENT, 114, 43, 141, 13, "", 0},
    {IDC_LABEL_2, "Static", kCentred, 0, 114, 78, 141, 15, "", 0},
    {IDC_FIGURE_MONEY, "Static", kCentredBoth, 0, 114, 87, 141, 13, "", 0},
    {IDC_CLOSE, "Button", kPushButton, 0, 215, 209, 40, 14, "Close", 0},
    {IDC_EDIT_PROFILE, "Button", kPushButton, 0, 115, 7, 35, 13, "Profile..", 0},
    {IDC_FIGURE_CIGARETTES, "Static", kCentredBoth, 0, 114, 136, 141, 13, "", 0},
    {IDC_FIGURE_SMOKING_TIME, "Static", kCentredBoth, 0, 114, 158, 141, 13, "", 0},
    {IDC_LABEL_3, "Static", kCentred, 0, 114, 127, 141, 11, "", 0},
    {IDC_LABEL_4, "Static", kCentred, 0, 114, 149, 141, 11, "", 0},
    {IDC_LABEL_5, "Static", kCentred, 0, 114, 181, 141, 17, "", 0},
    {IDC_DETAIL_MONEY, "Static", kCentredBoth, 0, 114, 99, 141, 10, "", 0},
    {IDC_DETAIL_LIFE, "Static", kCentredBoth, WS_EX_TRANSPARENT, 114, 55, 141, 10, "", 0},
    {IDC_DETAIL_SMOKING_TIME, "Static", kCentredBoth, 0, 114, 170, 141, 9, "", 0},
    {-1, "Button", kChild | BS_GROUPBOX, 0, 7, 98, 102, 95, "", 0},
    {IDC_PANEL_CAPTION_1, "Static", kPanelStatic, 0, 15, 106, 84, 8, "", 0},
    {IDC_SCENARIO_3, "Button", kScenarioButton, 0, 7, 72, 102, 22, "", 0},
    {IDC_PANEL_DAYS, "Static", kPanelStatic, 0, 15, 117, 84, 13, "", 0},
    {IDC_PANEL_DETAIL, "Static", kPanelStatic, 0, 15, 128, 84, 8, "", 0},
    {IDC_PANEL_CAPTION_2, "Static", kPanelStatic, 0, 15, 146, 84, 18, "", 0},
    {IDC_PANEL_PER_DAY, "Static", kPanelStatic, 0, 15, 165, 84, 13, "", 0},
    {IDC_PANEL_CAPTION_3, "Static", kPanelStatic, 0, 15, 179, 84, 8, "", 0},
    {IDC_NEW_PROFILE, "Button", kPushButton, 0, 151, 7, 50, 13, "New name", 0},
    {IDC_REMOVE_PROFILE, "Button", kPushButton, 0, 202, 7, 53, 13, "Remove name", 0},
    {-1, "Static", kBitmap, 0, 8, 200, 100, 22, nullptr, IDB_LOGO},
    {IDC_ABOUT, "Button", kPushButton, 0, 115, 209, 36, 14, "About...", 0},
    {-1, "Static", kBitmap, 0, 147, 69, 73, 2, nullptr, IDB_DIVIDER},
    {-1, "Static", kBitmap, 0, 147, 117, 73, 2, nullptr, IDB_DIVIDER},
    {-1, "Static", kBitmap, 0, 147, 27, 73, 2, nullptr, IDB_DIVIDER},
    {-1, "Static", kBitmap, 0, 147, 199, 73, 2, nullptr, IDB_DIVIDER},
    {IDC_COLOURS, "Button", kPushButton | WS_GROUP, 0, 152, 209, 27, 14, "Colors", 0},
    {IDC_COPY, "Button", kPushButton, 0, 180, 209, 27, 14, "Copy", 0},
};

// The Profile and About styles are written as the raw numbers the template holds. Compare them
// with the hex printed on failure instead of rebuilding them from flags.
const ExpectedControl profileControls[] = {
    {-1, "STATIC", 0x50020000, 0, 24, 8, 23, 11, "Name:", 0},
    {IDC_NAME, "EDIT", 0x50810080, 0, 50, 7, 90, 14, "", 0},
    {IDC_HABIT_FRAME, "BUTTON", 0x50000007, 0, 7, 24, 159, 93, "", 0},
    {-1, "STATIC", 0x50020002, 0, 14, 32, 76, 16, "When did you start smoking?", 0},
    {IDC_START_DATE, "SysDateTimePick32", 0x50030020, 0, 97, 33, 63, 12, "", 0},
    {-1, "STATIC", 0x50020002, 0, 14, 51, 76, 18, "How many cigarettes per day? (average)", 0},
    {IDC_PER_DAY, "COMBOBOX", 0x50210003, 0, 97, 54, 63, 93, "", 0},
    {-1, "STATIC", 0x50020002, 0, 14, 74, 76, 17, "Average price of pack of cigarettes:", 0},
    {IDC_PRICE, "EDIT", 0x50810080, 0, 97, 76, 42, 12, "", 0},
    {IDC_CURRENCY, "STATIC", 0x50020201, 0, 139, 76, 23, 12, "Static", 0},
    {-1, "STATIC", 0x50020002, 0, 22, 95, 68, 18, "How many cigarettes in a pack?", 0},
    {IDC_PER_PACK, "COMBOBOX", 0x50210003, 0, 97, 98, 63, 70, "", 0},
    {-1, "BUTTON", 0x50000007, 0, 7, 120, 159, 42, "", 0},
    {IDC_QUITTED, "BUTTON", 0x50010003, 0, 52, 129, 81, 10, "I've already quitted!", 0},
    {IDC_QUIT_LABEL, "STATIC", 0x58020002, 0, 11, 144, 34, 10, "When?", 0},
    {IDC_QUIT_DATE, "SysDateTimePick32", 0x58030020, 0, 50, 143, 55, 12, "", 0},
    // Hidden (no WS_VISIBLE): it names the quit time for a screen reader.
    {IDC_QUIT_TIME_LABEL, "STATIC", 0x48020002, 0, 107, 144, 53, 10, "At what time?", 0},
    {IDC_QUIT_TIME, "SysDateTimePick32", 0x58010029, 0, 107, 143, 53, 12, "", 0},
    {IDOK, "BUTTON", 0x50010001, 0, 7, 168, 50, 14, "Save", 0},
    {IDCANCEL, "BUTTON", 0x50010000, 0, 116, 168, 50, 14, "Cancel", 0},
};

const ExpectedControl aboutControls[] = {
    {IDOK, "BUTTON", 0x50010001, 0, 41, 92, 50, 14, "Close", 0},
    {-1, "STATIC", 0x50020001, 0, 10, 62, 113, 12, kVersionLine, 0},
    {-1, "STATIC", 0x5000080E, 0, 0, 0, 133, 60, nullptr, IDB_ABOUT},
    {IDC_LINK, "STATIC", 0x50030001, 0, 26, 75, 80, 10, "www.ostrel.example", 0},
};

// One parameter per dialog: each DialogResourceTest test runs once for each entry.
const ExpectedDialog expectedDialogs[] = {
    {"Main", IDD_MAIN, "Ostrel",
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFOREGROUND | DS_SHELLFONT | DS_3DLOOK,
     WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, 262, 230, mainControls, ARRAYSIZE(mainControls)},
    {"Profile", IDD_PROFILE, "Ostrel, profile...", 0x80C808C8, 0, 176, 189, profileControls,
     ARRAYSIZE(profileControls)},
    {"About", IDD_ABOUT, "About...", 0x80C808C8, 0, 133, 111, aboutControls,
     ARRAYSIZE(aboutControls)},
};

// gtest calls this to print a parameter, so failure output names the dialog instead of dumping the
// struct's bytes.
void PrintTo(const ExpectedDialog& dialog, std::ostream* out) {
    *out << dialog.name << " dialog " << dialog.id;
}

// ---------------------------------------------------------------------------
// Reading resources.

struct ResourceBytes {
    // Points at the resource's bytes in the loaded module. data stays nullptr and size stays 0
    // when the resource is missing or cannot be loaded, and every caller tests data before
    // reading.
    const BYTE* data = nullptr;
    DWORD size = 0;
};

// Looks in the running executable, the module that GetModuleHandleA(nullptr) returns, so the tests
// see what is linked into this binary.
ResourceBytes findResource(LPCSTR name, LPCSTR type) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, name, type);
    if (!info) return {};
    HGLOBAL loaded = LoadResource(module, info);
    if (!loaded) return {};
    return {static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(module, info)};
}

// Reads little-endian fields in order; a read past the end marks the reader bad.
class Reader {
  public:
    // Keeps the pointer without copying, so the bytes must outlive the reader.
    Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}

    bool good() const { return good_; }
    size_t position() const { return position_; }
    // Seeking past the end marks the reader bad. Once it is bad, every seek, even a backward one,
    // lands on size_, so later reads fail too instead of resuming.
    void seek(size_t position) {
        if (position > size_) good_ = false;
        position_ = good_ ? position : size_;
    }
    // Rounds up to the next multiple of 4, clamped to the size so that aligning at the very end
    // does not fail. With size 14, position 13 goes to 14 and stays good, and position 12 stays
    // 12.
    void alignToDword() { seek(std::min((position_ + 3) & ~size_t(3), size_)); }

    // memcpy makes unaligned fields fine. On a short read it returns a zeroed T and leaves the
    // position at the end, so a truncated field reads as 0 and good() reports it.
    template <class T> T read() {
        T value{};
        if (position_ + sizeof(T) > size_) {
            good_ = false;
            position_ = size_;
            return value;
        }
        std::memcpy(&value, data_ + position_, sizeof(T));
        position_ += sizeof(T);
        return value;
    }

    // A zero-terminated UTF-16 text; the texts here are all ASCII.
    std::string readText(WORD first) {
        // first is the already-read first character, which lets readTextOrOrdinal inspect it and
        // still read the rest. A first of 0 gives the empty text.
        std::string text;
        // Stops at the terminator or when a read fails. A failed read returns 0, which also ends
        // the loop. Characters of 128 and above become '?'.
        for (WORD c = first; good_ && c != 0; c = read<WORD>())
            text += c < 128 ? char(c) : '?';
        return text;
    }
    // Reads the first character itself, for fields that are always text and never an ordinal.
    std::string readText() { return readText(read<WORD>()); }

  private:
    const BYTE* data_;
    size_t size_;
    size_t position_ = 0;
    bool good_ = true;
};

// A dialog template's class or text: a text, or 0xFFFF and a number.
struct TextOrOrdinal {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::string text;
};

// A first WORD of 0xFFFF means the next WORD is a number. Anything else is the first character of
// a text, so a lone 0 reads as the empty text, which is how a template says it has no menu or uses
// the default class.
TextOrOrdinal readTextOrOrdinal(Reader& reader) {
    TextOrOrdinal field;
    WORD first = reader.read<WORD>();
    if (first == 0xFFFF) {
        field.isOrdinal = true;
        field.ordinal = reader.read<WORD>();
    } else {
        field.text = reader.readText(first);
    }
    return field;
}

// One control as read from the template. The fields follow storage order, with exStyle before
// style.
struct TemplateItem {
    DWORD exStyle, style;
    short x, y, cx, cy;
    DWORD id;
    TextOrOrdinal windowClass, text;
};

// The header fields default to zero, so a template without a font block leaves pointSize, weight
// and typeface empty.
struct DialogTemplate {
    WORD version = 0, signature = 0;
    DWORD exStyle = 0, style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    TextOrOrdinal menu, windowClass;
    std::string caption;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::string typeface;
    std::vector<TemplateItem> items;
};

// Parses an extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items).
bool parseDialogTemplate(const ResourceBytes& bytes, DialogTemplate* out) {
    Reader reader(bytes.data, bytes.size);
    DialogTemplate& d = *out;
    d.version = reader.read<WORD>();
    d.signature = reader.read<WORD>();
    // Version 1 with signature 0xFFFF marks the extended layout. The older DLGTEMPLATE layout is
    // rejected rather than misread.
    if (d.version != 1 || d.signature != 0xFFFF) return false;
    reader.read<DWORD>(); // help id
    d.exStyle = reader.read<DWORD>();
    d.style = reader.read<DWORD>();
    // The number of items the loop below reads.
    WORD count = reader.read<WORD>();
    d.x = reader.read<short>();
    d.y = reader.read<short>();
    d.cx = reader.read<short>();
    d.cy = reader.read<short>();
    d.menu = readTextOrOrdinal(reader);
    d.windowClass = readTextOrOrdinal(reader);
    d.caption = reader.readText();
    // DS_SHELLFONT contains the DS_SETFONT bit, so either one means a font block follows the
    // caption.
    if (d.style & (DS_SETFONT | DS_SHELLFONT)) {
        d.pointSize = reader.read<WORD>();
        d.weight = reader.read<WORD>();
        d.italic = reader.read<BYTE>();
        d.charset = reader.read<BYTE>();
        d.typeface = reader.readText();
    }
    // Stops early once the reader goes bad, so a truncated template yields fewer items and a false
    // result, and nothing is read beyond the resource.
    for (WORD i = 0; i < count && reader.good(); ++i) {
        // Every item starts on a DWORD boundary counted from the resource start, after the
        // variable-length texts of the item before it.
        reader.alignToDword();
        TemplateItem item;
        reader.read<DWORD>(); // help id
        item.exStyle = reader.read<DWORD>();
        item.style = reader.read<DWORD>();
        item.x = reader.read<short>();
        item.y = reader.read<short>();
        item.cx = reader.read<short>();
        item.cy = reader.read<short>();
        item.id = reader.read<DWORD>();
        item.windowClass = readTextOrOrdinal(reader);
        item.text = readTextOrOrdinal(reader);
        // The byte count of the item's creation data, which is skipped and not parsed.
        WORD extra = reader.read<WORD>();
        reader.seek(reader.position() + extra);
        d.items.push_back(item);
    }
    // False when any read or seek ran past the end.
    return reader.good();
}

// Names of the predefined classes that templates may give as atoms 0x80 to 0x85.
std::string className(const TextOrOrdinal& windowClass) {
    static const char* const predefined[] = {"Button",  "Edit",      "Static",
                                             "ListBox", "ScrollBar", "ComboBox"};
    if (!windowClass.isOrdinal) return windowClass.text;
    if (windowClass.ordinal >= 0x80 && windowClass.ordinal <= 0x85)
        return predefined[windowClass.ordinal - 0x80];
    return "#" + std::to_string(windowClass.ordinal);
}

// Case-insensitive, because the main table writes Button while the profile and about tables write
// BUTTON, and the template may hold either spelling.
bool sameName(const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// The registered name of a window's class, without a versioned prefix ("6.0...!Button").
std::string windowClassName(HWND window) {
    char buffer[256] = "";
    GetClassNameA(window, buffer, sizeof buffer);
    // Takes the text after the last '!'. A name without one is returned whole.
    const char* bang = std::strrchr(buffer, '!');
    return bang ? bang + 1 : buffer;
}

// ---------------------------------------------------------------------------
// The version block: VS_FIXEDFILEINFO and the texts of its StringFileInfo.

struct VersionInfo {
    // Set only when the root node carries a value of exactly VS_FIXEDFILEINFO's size. Otherwise
    // fixed stays zeroed.
    bool found = false;
    VS_FIXEDFILEINFO fixed{};
    // StringFileInfo texts by key from every string table, flattened into one map. A key seen
    // twice keeps its last value.
    std::map<std::string, std::string> texts;
};

// One node: length, value length, type (1 for text), key, value, then its children.
void readVersionNode(Reader& reader, size_t end, VersionInfo* info) {
    // start is kept because length counts from the node's first byte, covering the header, key,
    // padding, value and children.
    size_t start = reader.position();
    WORD length = reader.read<WORD>();
    WORD valueLength = reader.read<WORD>();
    WORD type = reader.read<WORD>();
    std::string key = reader.readText();
    // The value begins at the next DWORD boundary after the key.
    reader.alignToDword();
    size_t nodeEnd = start + length;
    // A bad read, a zero length or a node running past its parent abandons the rest of the parent,
    // because seeking to end stops the caller's loop. A zero length must stop here: a node that
    // ends where it starts would otherwise be read again forever.
    if (!reader.good() || length == 0 || nodeEnd > end) {
        reader.seek(end);
        return;
    }
    // The root carries the fixed block as its value. Its children are walked by the loop below.
    if (key == "VS_VERSION_INFO" && valueLength == sizeof(VS_FIXEDFILEINFO)) {
        info->fixed = reader.read<VS_FIXEDFILEINFO>();
        info->found = true;
    } else if (type == 1 && valueLength > 0) {
        info->texts[key] = reader.readText(); // a text has no children
        // Seeks by the node's length, not by the text, so any padding after the text is skipped
        // too.
        reader.seek(nodeEnd);
        return;
    } else {
        // Any other value, binary or a block's, is skipped by its stated length, and then the
        // children are walked.
        reader.seek(reader.position() + valueLength);
    }
    // Children start on DWORD boundaries; the padding after the last one is optional.
    for (reader.alignToDword(); reader.good() && reader.position() < nodeEnd;
         reader.alignToDword()) {
        // Recurses with nodeEnd as the limit, so a child cannot claim bytes beyond its parent.
        readVersionNode(reader, nodeEnd, info);
    }
    // Lands on the node's end whatever the children consumed, which keeps the next sibling in
    // step.
    reader.seek(nodeEnd);
}

// Reads the root node over the whole resource. With no version resource it returns found as false
// and no texts.
VersionInfo readVersionInfo() {
    VersionInfo info;
    ResourceBytes bytes = findResource(MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
    if (!bytes.data) return info;
    Reader reader(bytes.data, bytes.size);
    readVersionNode(reader, bytes.size, &info);
    return info;
}

// "version 1.0": the About line made from the program's major and minor version.
std::string aboutVersionLine(const VersionInfo& info) {
    // Worked example: a dwFileVersionMS of 0x00010002 gives major 1 and minor 2, so the line reads
    // version 1.2. Two five-digit numbers still fit in 32 bytes.
    char line[32];
    std::snprintf(line, sizeof line, "version %u.%u", unsigned(HIWORD(info.fixed.dwFileVersionMS)),
                  unsigned(LOWORD(info.fixed.dwFileVersionMS)));
    return line;
}

// Returning TRUE for WM_INITDIALOG lets the dialog manager set the default focus. Every other
// message returns FALSE, so the procedure never shows the dialog or acts on input.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// The dialogs.

class DialogResourceTest : public testing::TestWithParam<ExpectedDialog> {
  protected:
    // Runs once before the suite's first test, so both the template tests and the created-dialog
    // tests see these classes registered. Without ICC_DATE_CLASSES the profile dialog cannot be
    // created.
    static void SetUpTestSuite() {
        // The profile dialog's date-time pickers need their class registered.
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }
};

// Checks the header and every item field of the parsed template against the table. The ASSERTs
// stop the test where later checks would read nothing or index past the items.
TEST_P(DialogResourceTest, TemplateMatchesItsLayoutTable) {
    const ExpectedDialog& expected = GetParam();
    ResourceBytes bytes = findResource(MAKEINTRESOURCEA(expected.id), RT_DIALOG);
    ASSERT_NE(nullptr, bytes.data) << "no dialog resource " << expected.id;
    DialogTemplate d;
    ASSERT_TRUE(parseDialogTemplate(bytes, &d)) << "not a whole extended dialog template";

    EXPECT_EQ(expected.style, d.style);
    EXPECT_EQ(expected.exStyle, d.exStyle);
    EXPECT_EQ(0u, d.style & WS_VISIBLE) << "dialogs are created hidden";
    EXPECT_EQ(expected.cx, d.cx);
    EXPECT_EQ(expected.cy, d.cy);
    EXPECT_EQ(expected.caption, d.caption);
    // Both the menu and the class fields must read as the empty text, not as an ordinal.
    EXPECT_FALSE(d.menu.isOrdinal || !d.menu.text.empty()) << "no menu";
    EXPECT_FALSE(d.windowClass.isOrdinal || !d.windowClass.text.empty()) << "the dialog class";
    // Every dialog is expected to use 8-point, normal-weight, upright MS Shell Dlg with the
    // default charset.
    EXPECT_EQ("MS Shell Dlg", d.typeface);
    EXPECT_EQ(8, d.pointSize);
    EXPECT_EQ(FW_NORMAL, d.weight);
    EXPECT_EQ(0, d.italic);
    EXPECT_EQ(DEFAULT_CHARSET, d.charset);

    // Read for every dialog, but used only for the About version line.
    VersionInfo version = readVersionInfo();
    // Asserted before the loop so that d.items[i] below never indexes past the end.
    ASSERT_EQ(expected.count, d.items.size());
    for (size_t i = 0; i < expected.count; ++i) {
        const ExpectedControl& want = expected.controls[i];
        const TemplateItem& item = d.items[i];
        SCOPED_TRACE(testing::Message()
                     << expected.name << " control " << i + 1 << ", id " << want.id);
        // An id of -1 compares as 0xFFFFFFFF, the full DWORD the extended template holds.
        EXPECT_EQ(static_cast<DWORD>(want.id), item.id);
        EXPECT_TRUE(sameName(want.windowClass, className(item.windowClass)))
            << className(item.windowClass);
        EXPECT_EQ(want.style, item.style) << std::hex << "0x" << item.style;
        EXPECT_EQ(want.exStyle, item.exStyle);
        EXPECT_EQ(want.x, item.x);
        EXPECT_EQ(want.y, item.y);
        EXPECT_EQ(want.cx, item.cx);
        EXPECT_EQ(want.cy, item.cy);
        if (want.text) {
            // This compares pointers. Only entries that use the kVersionLine array itself get the
            // computed line. A copy of the same placeholder text elsewhere would be compared
            // literally.
            std::string text = want.text == kVersionLine ? aboutVersionLine(version) : want.text;
            EXPECT_FALSE(item.text.isOrdinal);
            EXPECT_EQ(text, item.text.text);
        } else {
            EXPECT_TRUE(item.text.isOrdinal) << "a bitmap static names its bitmap by number";
            // The ordinal is the bitmap id, for example IDB_DIVIDER for the four divider statics
            // of the main dialog.
            EXPECT_EQ(want.image, item.text.ordinal);
        }
    }
}

// Creates each dialog for real, with no owner. It then walks the child windows in creation order,
// which follows template order, and matches each one against the table.
TEST_P(DialogResourceTest, CreatesHiddenWithItsControlsInTemplateOrder) {
    const ExpectedDialog& expected = GetParam();
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(expected.id),
                                     nullptr, QuietDialogProc, 0);
    ASSERT_NE(nullptr, dialog) << "error " << GetLastError();
    // No expected dialog style has WS_VISIBLE, and QuietDialogProc never shows the dialog.
    EXPECT_FALSE(IsWindowVisible(dialog));

    // Starts at the first child. GW_HWNDNEXT below then steps through the siblings one table entry
    // at a time.
    HWND child = GetWindow(dialog, GW_CHILD);
    for (size_t i = 0; i < expected.count; ++i) {
        const ExpectedControl& want = expected.controls[i];
        SCOPED_TRACE(testing::Message()
                     << expected.name << " control " << i + 1 << ", id " << want.id);
        ASSERT_NE(nullptr, child) << "fewer child windows than controls";
        // Both sides are cut to 16 bits, so -1 becomes 0xFFFF on each and an unnamed control still
        // matches.
        EXPECT_EQ(static_cast<WORD>(want.id), static_cast<WORD>(GetDlgCtrlID(child)));
        // Skipped for -1, since many unnamed controls share that id and GetDlgItem returns only
        // one window.
        if (want.id != -1) {
            EXPECT_EQ(child, GetDlgItem(dialog, want.id));
        }
        // windowClassName drops any versioned prefix, so the created class compares with the bare
        // name in the table.
        EXPECT_TRUE(sameName(want.windowClass, windowClassName(child))) << windowClassName(child);
        LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
        EXPECT_TRUE(style & WS_CHILD);
        // Visibility follows the table's WS_VISIBLE bit. IDC_QUIT_TIME_LABEL has no such bit and
        // must stay hidden, while every main control must be shown.
        EXPECT_EQ((want.style & WS_VISIBLE) != 0, (style & WS_VISIBLE) != 0);
        // Bitmap statics must have their bitmap once creation returns. A zero from STM_GETIMAGE
        // means the id in the template found no bitmap.
        if (!want.text) {
            EXPECT_NE(0, SendMessageA(child, STM_GETIMAGE, IMAGE_BITMAP, 0))
                << "the static found no bitmap " << want.image;
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    // After the last entry there must be no further child.
    EXPECT_EQ(nullptr, child) << "more child windows than controls";
    DestroyWindow(dialog);
}

// The fourth argument names each instance after its dialog, so test names end in /Main, /Profile
// and /About.
INSTANTIATE_TEST_SUITE_P(Resources, DialogResourceTest, testing::ValuesIn(expectedDialogs),
                         [](const testing::TestParamInfo<ExpectedDialog>& dialog) {
                             return std::string(dialog.param.name);
                         });

TEST(ResourceAboutLink, ShowsTheAddressItOpens) {
    DialogTemplate about;
    ASSERT_TRUE(parseDialogTemplate(findResource(MAKEINTRESOURCEA(IDD_ABOUT), RT_DIALOG), &about));
    std::string address = kWebAddress;
    for (const char* scheme : {"http://", "https://"}) {
        if (address.compare(0, std::strlen(scheme), scheme) == 0)
            address.erase(0, std::strlen(scheme));
    }
    if (!address.empty() && address.back() == '/') address.pop_back();
    // Found by id rather than by index, so the check still holds if the About controls are
    // reordered.
    auto link = std::find_if(about.items.begin(), about.items.end(),
                             [](const TemplateItem& item) { return item.id == IDC_LINK; });
    ASSERT_NE(about.items.end(), link);
    EXPECT_EQ(address, link->text.text);
}

// ---------------------------------------------------------------------------
// Bitmaps, icon, manifest, version.

// The bitmaps are stored run-length encoded (BI_RLE8), each with a colour table as
// long as it needs; the loaders decode them to the pixels make_images.py drew.
struct StoredBitmap {
    WORD id;
    LONG width, height;
    DWORD pixelChecksum; // of the R, G, B bytes, rows top down (image_checksums.h)
};
// Width, height and pixel checksum for each bitmap. The checksums come from image_checksums.h, so
// a redrawn image needs a new checksum there.
const StoredBitmap storedBitmaps[] = {{IDB_ABOUT, 200, 97, OSTREL_ABOUT_PIXELS},
                                      {IDB_LOGO, 150, 35, OSTREL_LOGO_PIXELS},
                                      {IDB_DIVIDER, 110, 3, OSTREL_DIVIDER_PIXELS}};

// Reads the stored header directly, before any loader decodes it.
TEST(ResourceImages, BitmapsHaveTheirSizesIn256ColoursRunLengthEncoded) {
    for (const auto& want : storedBitmaps) {
        SCOPED_TRACE(testing::Message() << "bitmap " << want.id);
        ResourceBytes bytes = findResource(MAKEINTRESOURCEA(want.id), RT_BITMAP);
        ASSERT_NE(nullptr, bytes.data);
        ASSERT_GE(bytes.size, sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes.data, sizeof header);
        // biSize must be exactly 40, the BITMAPINFOHEADER size. A larger header would shift the
        // colour table and break the size sum below.
        EXPECT_EQ(sizeof header, header.biSize);
        EXPECT_EQ(want.width, header.biWidth);
        EXPECT_EQ(want.height, header.biHeight);
        EXPECT_EQ(8, header.biBitCount);
        EXPECT_EQ(static_cast<DWORD>(BI_RLE8), header.biCompression);
        // A biClrUsed of 0 means a full 256-entry table at 8 bits per pixel.
        DWORD colours = header.biClrUsed ? header.biClrUsed : 256;
        EXPECT_LE(colours, 256u);
        // Four bytes per colour entry. With 16 colours and 500 bytes of runs, the resource must be
        // 40 + 64 + 500 = 604 bytes, so a padded or short resource fails.
        EXPECT_EQ(bytes.size, header.biSize + colours * 4 + header.biSizeImage)
            << "colour table and encoded pixels are all there";
        // Makes sure the last two bytes belong to the encoded pixels before end[-2] reads them.
        ASSERT_GE(header.biSizeImage, 2u);
        const BYTE* end = bytes.data + bytes.size;
        // 0 followed by 1 is the BI_RLE8 escape that ends the bitmap.
        EXPECT_EQ(0, end[-2]);
        EXPECT_EQ(1, end[-1]) << "ends with the end-of-bitmap mark";
    }
}

// FNV-1a over the R, G, B bytes of the bitmap's pixels, rows top down: 0 if
// they cannot be read.
DWORD pixelChecksum(HBITMAP bitmap, LONG width, LONG height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top down
    info.bmiHeader.biPlanes = 1;
    // At 32 bits per pixel the rows need no padding and each pixel is blue, green, red, unused.
    // The buffer is therefore width × height × 4 bytes, for example 110 × 3 × 4 = 1320 for the
    // divider.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<BYTE> pixels(static_cast<size_t>(width) * height * 4);
    // GetDIBits needs a DC for the conversion. The screen DC is released before hashing.
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // Any shortfall in rows returns 0 instead of hashing a partly filled buffer.
    if (rows != height) return 0;
    // The FNV-1a offset basis and prime. Each byte is XORed in and then multiplied, wrapping at 32
    // bits.
    DWORD h = 0x811C9DC5u;
    for (size_t p = 0; p < pixels.size(); p += 4)
        for (size_t channel : {2, 1, 0})
            h = (h ^ pixels[p + channel]) * 0x01000193u;
    return h;
}

// Every way the program and the controls load a bitmap gives the very pixels drawn:
// the static control's LoadImage, LoadBitmap, and a DIB section. The scaled pictures
// are made from these (see display_scale_test.cpp), so they follow.
TEST(ResourceImages, BitmapsDecodeToThePixelsDrawn) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (const auto& want : storedBitmaps) {
        SCOPED_TRACE(testing::Message() << "bitmap " << want.id);
        // Three loaders: LoadBitmapA, LoadImageA with no flags, which gives a device-dependent
        // bitmap, and LoadImageA with LR_CREATEDIBSECTION. Each must give the same size and
        // pixels.
        HBITMAP loaded[] = {
            LoadBitmapA(instance, MAKEINTRESOURCEA(want.id)),
            static_cast<HBITMAP>(
                LoadImageA(instance, MAKEINTRESOURCEA(want.id), IMAGE_BITMAP, 0, 0, 0)),
            static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(want.id), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION)),
        };
        for (HBITMAP bitmap : loaded) {
            ASSERT_NE(nullptr, bitmap);
            BITMAP info{};
            // GetObjectA reports the size the loader produced. A zero return means the handle is
            // not a usable bitmap.
            ASSERT_NE(0, GetObjectA(bitmap, sizeof info, &info));
            EXPECT_EQ(want.width, info.bmWidth);
            EXPECT_EQ(want.height, info.bmHeight);
            EXPECT_EQ(want.pixelChecksum, pixelChecksum(bitmap, want.width, want.height));
            DeleteObject(bitmap);
        }
    }
}

#pragma pack(push, 2)
// Packed to 2 so the struct is 14 bytes, the size of a group icon entry in the resource, with id
// placed directly after bytes instead of padded out to 16.
struct GroupIconEntry {
    BYTE width, height, colourCount, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(ResourceImages, IconHasA16By16ImageIn16Colours) {
    ResourceBytes group = findResource(MAKEINTRESOURCEA(IDI_OSTREL), RT_GROUP_ICON);
    ASSERT_NE(nullptr, group.data);
    // The group header is 6 bytes: reserved, type and count, with count at offset 4.
    ASSERT_GE(group.size, 6u);
    WORD count;
    std::memcpy(&count, group.data + 4, sizeof count);
    // Room for count entries of 14 bytes each must be there before any entry is copied.
    ASSERT_GE(group.size, 6 + count * sizeof(GroupIconEntry));
    int small = 0;
    for (WORD i = 0; i < count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group.data + 6 + i * sizeof entry, sizeof entry);
        // Keeps the id of the last entry that is 16 × 16 at 4 bits per pixel. small stays 0 when
        // no entry matches.
        if (entry.width == 16 && entry.height == 16 && entry.bitCount == 4) small = entry.id;
    }
    ASSERT_NE(0, small) << "no 16 x 16 image in 16 colours";

    // What Windows picks for a small icon is that image.
    int chosen =
        LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group.data), TRUE, 16, 16, LR_DEFAULTCOLOR);
    EXPECT_EQ(small, chosen);
    ResourceBytes image = findResource(MAKEINTRESOURCEA(small), RT_ICON);
    ASSERT_NE(nullptr, image.data);
    BITMAPINFOHEADER header;
    ASSERT_GE(image.size, sizeof header);
    std::memcpy(&header, image.data, sizeof header);
    EXPECT_EQ(16, header.biWidth);
    EXPECT_EQ(32, header.biHeight) << "colour rows and mask rows";
    EXPECT_EQ(4, header.biBitCount);
    // 0x00030000 is the format version that CreateIconFromResourceEx expects for icon data.
    HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(image.data), image.size, TRUE,
                                          0x00030000, 16, 16, LR_DEFAULTCOLOR);
    EXPECT_NE(nullptr, icon);
    if (icon) DestroyIcon(icon);

    // The tray loads it this way.
    EXPECT_NE(nullptr, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_OSTREL)));
}

// Reads manifest resource 1 as bytes and searches it as text, so the checks hold whatever the
// XML's layout.
TEST(ResourceManifest, AsksForCommonControls6) {
    ResourceBytes manifest = findResource(MAKEINTRESOURCEA(1), RT_MANIFEST);
    ASSERT_NE(nullptr, manifest.data);
    // Built from the resource's size, so no terminating zero is needed.
    std::string text(reinterpret_cast<const char*>(manifest.data), manifest.size);
    EXPECT_NE(std::string::npos, text.find("Microsoft.Windows.Common-Controls"));
    EXPECT_NE(std::string::npos, text.find("version=\"6.0.0.0\""));
}

TEST(ResourceVersion, NamesTheProgramAndAgreesWithItself) {
    VersionInfo info = readVersionInfo();
    ASSERT_TRUE(info.found);
    EXPECT_EQ(VS_FFI_SIGNATURE, info.fixed.dwSignature);
    EXPECT_EQ(static_cast<DWORD>(VFT_APP), info.fixed.dwFileType);
    // File and product versions must match in both halves of the fixed block.
    EXPECT_EQ(info.fixed.dwFileVersionMS, info.fixed.dwProductVersionMS);
    EXPECT_EQ(info.fixed.dwFileVersionLS, info.fixed.dwProductVersionLS);
    EXPECT_NE(0u, info.fixed.dwFileVersionMS) << "a version of 0.0 was never set";

    // The texts carry three parts: major and minor from dwFileVersionMS, and the build from the
    // high word of dwFileVersionLS. For example, 0x00010002 and 0x00030000 give 1.2.3. The low
    // word of dwFileVersionLS does not appear.
    char dotted[32];
    std::snprintf(dotted, sizeof dotted, "%u.%u.%u", unsigned(HIWORD(info.fixed.dwFileVersionMS)),
                  unsigned(LOWORD(info.fixed.dwFileVersionMS)),
                  unsigned(HIWORD(info.fixed.dwFileVersionLS)));
    // operator[] inserts an empty text for a missing key, so a missing entry fails as a mismatch
    // against the empty text.
    EXPECT_EQ(dotted, info.texts["FileVersion"]);
    EXPECT_EQ(dotted, info.texts["ProductVersion"]);
    EXPECT_EQ("Ostrel", info.texts["ProductName"]);
    EXPECT_EQ("Ostrel", info.texts["FileDescription"]);
    EXPECT_EQ("Ostrel.exe", info.texts["OriginalFilename"]);
    EXPECT_FALSE(info.texts["CompanyName"].empty());
}

} // namespace
