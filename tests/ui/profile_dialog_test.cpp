// The profile dialog from its real resource, driven through its real controls: what
// it shows, what Save checks and stores (store, registry, current profile), and that
// every other way out changes nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/profile_store.h"
#include "registry/profile_values.h"
#include "registry/profile_reset.h"
#include "registry/registry.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "core/program_clock.h"
#include "controls/currency.h"
#include "tests/profiles/registry_values.h"
#include "tests/support/date_time.h"
#include "tests/support/profile_samples.h"
#include "tests/support/value_printing.h"
#include "tests/support/win_test_support.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/ui_test_support.h"
#include "dialogs/profile_dialog.h"

using testing_support::clipboardText;
using testing_support::pressButton;
using testing_support::putOnClipboard;
using ui_testing::DialogScript;

namespace {

using testing_support::dateTime;
using testing_support::withDayOfWeek;

// Every profile starts from resetToDefaults and then takes the given name and numbers. The start
// (2001-03-04) and quit (2015-06-07 08:09:10) times are fixed, so the pickers can be checked
// against known values. The snprintf with "%s" cuts a long name to fit the name buffer and always
// ends it with a terminator.
Profile makeProfile(const char* name, double price, double perDay, double perPack, int smoking) {
    Profile p;
    resetToDefaults(p);
    snprintf(p.name, sizeof p.name, "%s", name);
    p.packPrice = price;
    p.cigarettesPerDay = perDay;
    p.cigarettesPerPack = perPack;
    p.smoking = smoking;
    p.startTime = dateTime(2001, 3, 4);
    p.quitTime = dateTime(2015, 6, 7, 8, 9, 10);
    return p;
}

// The German run (OSTREL_TEST_LOCALE set): the user's decimal separator is a comma.
bool germanRun() {
    // Only whether the variable exists is checked, not what it holds, so setting it to any value
    // selects the German run.
    return getenv("OSTREL_TEST_LOCALE") != nullptr;
}

// A price as the dialog shows it: with a comma in the German run.
std::string shownPrice(std::string english) {
    // Every full stop becomes a comma in the German run, so "6.00" becomes "6,00" and "-2.50"
    // becomes "-2,50". The English run returns the text unchanged.
    if (germanRun()) std::replace(english.begin(), english.end(), '.', ',');
    return english;
}

using profile_samples::storeNames;
using registry_values::appValues;

// The name field of a registry line: up to its first blank.
std::string lineName(const std::string& line) {
    // When the line has no blank, find returns npos and substr keeps the whole line. Blanks inside
    // a name are written to the registry as underscores, so the first blank always ends the name,
    // as in "Ann_Marie_Lee__X_ ...".
    return line.substr(0, line.find(' '));
}

// The text is set directly rather than typed, so the keyboard filter on the price edit is
// bypassed. This is how texts the filter would stop, such as "abc" or "-1", still reach Save.
void setText(HWND dialog, int id, const char* text) {
    SetDlgItemTextA(dialog, id, text);
}

void setPicker(HWND dialog, int id, const SYSTEMTIME& time) {
    SendDlgItemMessageA(dialog, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

// The time is zeroed first, so a query the picker does not answer gives all-zero fields rather
// than stack garbage.
SYSTEMTIME picker(HWND dialog, int id) {
    SYSTEMTIME time{};
    SendDlgItemMessageA(dialog, id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    return time;
}

// The quit time the dialog shows: the date of one picker, the time of day of the other.
SYSTEMTIME shownQuitTime(HWND dialog) {
    // The date comes from one picker and the time of day from the other; everything else they hold
    // is dropped. The result is rebuilt from those six fields alone, so it compares equal to a
    // plain dateTime value.
    const SYSTEMTIME date = picker(dialog, IDC_QUIT_DATE);
    const SYSTEMTIME time = picker(dialog, IDC_QUIT_TIME);
    return dateTime(date.wYear, date.wMonth, date.wDay, time.wHour, time.wMinute, time.wSecond);
}

// CB_GETCURSEL returns CB_ERR (-1) when nothing is selected. Tests start their index at -2 so that
// a step that never ran can be told apart from an empty selection.
int selection(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

int listCount(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
}

// Sends WM_CHAR straight to the edit, one character at a time. Each call returns only once the
// edit has handled the character, so the result can be read at once without waiting for the
// message loop. The filter and the length limit still apply. The cast to unsigned char keeps bytes
// above 127 from turning negative.
void typeChars(HWND edit, const std::string& keys) {
    for (char key : keys)
        SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(key), 1);
}

class ProfileDialogTest : public ::testing::Test {
  protected:
    // Stores two profiles. Ann still smokes (10 a day, 20 a pack, price 5). Bob has quit (20 a
    // day, 10 a pack, price 6) and has non-default reserved fields. saveAllProfiles writes both to
    // the registry, so registry snapshots start from a stored state. Ann is then made the current
    // profile.
    void SetUp() override {
        app.clock.start();
        app.profiles.clear();
        insertProfile(makeProfile("Ann", 5.0, 10, 20, 1));
        Profile bob = makeProfile("Bob", 6.0, 20, 10, 0);
        bob.reserved1 = 11;
        bob.reserved2 = 12;
        bob.reserved3 = 13;
        insertProfile(bob);
        saveAllProfiles();
        app.currentProfile = *findProfile("Ann");
    }
    // Empties the store and resets the current profile, so no test sees another's profiles.
    // registry_ is destroyed only after TearDown returns.
    void TearDown() override {
        app.profiles.clear();
        resetToDefaults(app.currentProfile);
        app.clock.shutdown();
    }

    // This member is built with the fixture, before SetUp runs, and destroyed after TearDown. Its
    // lifetime therefore covers every registry write a test makes, including saveAllProfiles in
    // SetUp.
    testing_support::RegistryScope registry_;
};

// ---- Opening --------------------------------------------------------------

TEST_F(ProfileDialogTest, OpensWithTheStoredRecord) {
    // Bob has quit (smoking 0), so the quit box should be checked and all three quit controls
    // enabled. Both his numbers, 20 a day and 10 a pack, are among the list entries.
    app.currentProfile = *findProfile("Bob");
    // Each value is read inside the step, while the dialog and its controls still exist. The
    // checks run only after run() returns, once the dialog is gone.
    struct Seen {
        SYSTEMTIME start, quit;
        bool quitted, dateEnabled, timeEnabled, labelEnabled;
        int perDay, perPack, dayCount, packCount;
        std::string perDayText, perPackText, price, name, currency;
    } seen{};
    DialogScript script;
    script.step([&](HWND dialog) {
        seen.start = picker(dialog, IDC_START_DATE);
        seen.quit = shownQuitTime(dialog);
        seen.quitted = IsDlgButtonChecked(dialog, IDC_QUITTED) == BST_CHECKED;
        seen.dateEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_QUIT_DATE));
        seen.timeEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_QUIT_TIME));
        seen.labelEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_QUIT_LABEL));
        seen.perDay = selection(dialog, IDC_PER_DAY);
        seen.perPack = selection(dialog, IDC_PER_PACK);
        seen.dayCount = listCount(dialog, IDC_PER_DAY);
        seen.packCount = listCount(dialog, IDC_PER_PACK);
        seen.perDayText = testing_support::itemText(dialog, IDC_PER_DAY);
        seen.perPackText = testing_support::itemText(dialog, IDC_PER_PACK);
        seen.price = testing_support::itemText(dialog, IDC_PRICE);
        seen.name = testing_support::itemText(dialog, IDC_NAME);
        seen.currency = testing_support::itemText(dialog, IDC_CURRENCY);
        pressButton(dialog, IDCANCEL);
    });
    EXPECT_FALSE(script.run());
    // A step that never ran leaves seen zeroed, so every later check would fail for the wrong
    // reason; the assertion stops the test first.
    ASSERT_TRUE(script.ranEveryStep());
    EXPECT_TRUE(script.boxes().empty());
    EXPECT_EQ(seen.start, dateTime(2001, 3, 4));
    EXPECT_EQ(seen.quit, dateTime(2015, 6, 7, 8, 9, 10));
    EXPECT_TRUE(seen.quitted);
    EXPECT_TRUE(seen.dateEnabled && seen.timeEnabled && seen.labelEnabled);
    // Bob's 20 and 10 are already in the lists, so neither list gains an extra entry: 25 for the
    // day list and 10 for the pack list.
    EXPECT_EQ(seen.dayCount, 25);
    EXPECT_EQ(seen.packCount, 10);
    EXPECT_EQ(seen.perDayText, "20");
    EXPECT_EQ(seen.perPackText, "10");
    EXPECT_EQ(seen.price, shownPrice("6.00"));
    EXPECT_EQ(seen.name, "Bob");
    char symbol[kCurrencySymbolSize];
    EXPECT_EQ(seen.currency, getCurrencySymbol(symbol));
}

// Every entry of both lists is copied out in index order. The 16-byte buffer is ample for these
// short numbers.
TEST_F(ProfileDialogTest, NumberListsHoldTheirEntriesInOrder) {
    std::vector<std::string> days, packs;
    DialogScript script;
    script.step([&](HWND dialog) {
        char text[16];
        for (int i = 0; i < listCount(dialog, IDC_PER_DAY); ++i) {
            SendDlgItemMessageA(dialog, IDC_PER_DAY, CB_GETLBTEXT, i,
                                reinterpret_cast<LPARAM>(text));
            days.push_back(text);
        }
        for (int i = 0; i < listCount(dialog, IDC_PER_PACK); ++i) {
            SendDlgItemMessageA(dialog, IDC_PER_PACK, CB_GETLBTEXT, i,
                                reinterpret_cast<LPARAM>(text));
            packs.push_back(text);
        }
        pressButton(dialog, IDCANCEL);
    });
    script.run();
    // The day list runs 2 to 30 in steps of two (15 entries), then 35 to 80 in steps of five (10
    // entries), 25 in all. The pack list runs 5 to 50 in steps of five, 10 entries.
    EXPECT_EQ(days, (std::vector<std::string>{"2",  "4",  "6",  "8",  "10", "12", "14", "16", "18",
                                              "20", "22", "24", "26", "28", "30", "35", "40", "45",
                                              "50", "55", "60", "65", "70", "75", "80"}));
    EXPECT_EQ(packs, (std::vector<std::string>{"5", "10", "15", "20", "25", "30", "35", "40", "45",
                                               "50"}));
}

// A stored number that the lists lack is shown in its own entry, in order, and a Save
// that touches nothing else stores it unchanged (a fall-back to the first entry would
// turn 15 a day into 2).
TEST_F(ProfileDialogTest, StoredValuesOutsideTheListsKeepTheirOwnEntry) {
    // Where the extra entry goes: 15 a day lies between 14 (index 6) and 16, so it is inserted at
    // index 7. 12 a pack lies between 10 (index 1) and 15, so it lands at index 2. 99.5 and 60 are
    // above every entry and go last, at indexes 25 and 10. 0.1 goes first.
    const struct {
        double perDay, perPack;
        int dayIndex, packIndex;
        const char *dayText, *packText;
    } cases[] = {
        {15, 12, 7, 2, "15", "12"},       // between entries
        {1, 3, 0, 0, "1", "3"},           // below the first
        {99.5, 60, 25, 10, "99.5", "60"}, // above the last
        {0.1, 20, 0, 3, "0.1", "20"},     // in the list (the pack) or not (the day)
    };
    // Each case changes only Ann's store entry, and the dialog shows it, so the dialog reads its
    // numbers from the store record of the current name.
    for (const auto& c : cases) {
        Profile& ann = *findProfile("Ann");
        ann.cigarettesPerDay = c.perDay;
        ann.cigarettesPerPack = c.perPack;
        int dayIndex = -2, packIndex = -2, dayCount = 0, packCount = 0;
        std::string dayText, packText;
        DialogScript script;
        script.step([&](HWND dialog) {
            dayIndex = selection(dialog, IDC_PER_DAY);
            packIndex = selection(dialog, IDC_PER_PACK);
            dayCount = listCount(dialog, IDC_PER_DAY);
            packCount = listCount(dialog, IDC_PER_PACK);
            dayText = testing_support::itemText(dialog, IDC_PER_DAY);
            packText = testing_support::itemText(dialog, IDC_PER_PACK);
            // Save is pressed without touching anything, so the stored numbers must come back
            // exactly as they were set.
            pressButton(dialog, IDOK);
        });
        EXPECT_TRUE(script.run());
        EXPECT_EQ(dayIndex, c.dayIndex) << c.perDay;
        EXPECT_EQ(packIndex, c.packIndex) << c.perPack;
        // No case's day number is in the list, so the day list always grows to 26. Only the pack
        // value 20 is already present, which keeps the pack list at 10.
        EXPECT_EQ(dayCount, 26) << c.perDay;
        EXPECT_EQ(packCount, c.perPack == 20 ? 10 : 11) << c.perPack;
        EXPECT_EQ(dayText, c.dayText);
        EXPECT_EQ(packText, c.packText);
        EXPECT_EQ(findProfile("Ann")->cigarettesPerDay, c.perDay);
        EXPECT_EQ(findProfile("Ann")->cigarettesPerPack, c.perPack);
    }
}

TEST_F(ProfileDialogTest, ChosenListEntriesAreStored) {
    DialogScript script;
    script.step([&](HWND dialog) {
        // Index 24 is the last of the 25 day entries (80), and index 1 of the pack list is 10.
        // CB_SETCURSEL sends no selection-change notification, so Save must read the current
        // selection itself.
        SendDlgItemMessageA(dialog, IDC_PER_DAY, CB_SETCURSEL, 24, 0); // 80
        SendDlgItemMessageA(dialog, IDC_PER_PACK, CB_SETCURSEL, 1, 0); // 10
        pressButton(dialog, IDOK);
    });
    EXPECT_TRUE(script.run());
    EXPECT_EQ(findProfile("Ann")->cigarettesPerDay, 80);
    EXPECT_EQ(findProfile("Ann")->cigarettesPerPack, 10);
}

// The start picker must reach from 1900-01-01. The quit picker starts at Ann's stored start, since
// quitting cannot come before starting. Both end at the moment the dialog opened.
TEST_F(ProfileDialogTest, PickerRangesRunFrom1900AndFromTheStoredStartToNow) {
    SYSTEMTIME startRange[2]{}, quitRange[2]{};
    DWORD startFlags = 0, quitFlags = 0;
    SYSTEMTIME before, after;
    // One reading is taken before the dialog opens and one after it closes, so they bracket the
    // moment the pickers' maximum was set.
    GetLocalTime(&before);
    DialogScript script;
    script.step([&](HWND dialog) {
        startFlags = static_cast<DWORD>(SendDlgItemMessageA(dialog, IDC_START_DATE, DTM_GETRANGE, 0,
                                                            reinterpret_cast<LPARAM>(startRange)));
        quitFlags = static_cast<DWORD>(SendDlgItemMessageA(dialog, IDC_QUIT_DATE, DTM_GETRANGE, 0,
                                                           reinterpret_cast<LPARAM>(quitRange)));
        pressButton(dialog, IDCANCEL);
    });
    script.run();
    GetLocalTime(&after);
    EXPECT_EQ(startFlags, static_cast<DWORD>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(quitFlags, static_cast<DWORD>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(startRange[0], dateTime(1900, 1, 1));
    EXPECT_EQ(quitRange[0], dateTime(2001, 3, 4));
    for (const SYSTEMTIME& latest : {startRange[1], quitRange[1]}) {
        // Both sides are divided by 10,000,000 before comparing, which drops everything finer than
        // that step. A maximum set between the two readings then passes even if the picker keeps
        // less precision than toTicks.
        EXPECT_GE(toTicks(latest) / 10000000, toTicks(before) / 10000000);
        EXPECT_LE(toTicks(latest) / 10000000, toTicks(after) / 10000000);
    }
}

// A hand-edited record can hold a quit time the quit-date picker does not allow:
// it opens at the nearest allowed time, not at the time the picker was made.
TEST_F(ProfileDialogTest, QuitTimesOutsideThePickersRangeOpenAtItsNearestEnd) {
    // "quit before start" opens at the start, the picker's lowest allowed time. A quit time in the
    // future opens at now, the highest. With the start itself in the future, the expected shown
    // quit time is now as well.
    const struct {
        const char* what;
        SYSTEMTIME start, quit;
        bool expectNow; // else the start
    } cases[] = {
        {"quit before start", dateTime(2001, 3, 4), dateTime(1995, 1, 1, 1, 2, 3), false},
        {"quit in the future", dateTime(2001, 3, 4), dateTime(2041, 5, 6, 7, 8, 9), true},
        {"start in the future", dateTime(2040, 3, 4), dateTime(2041, 5, 6, 7, 8, 9), true},
    };
    for (const auto& c : cases) {
        Profile& ann = *findProfile("Ann");
        ann.startTime = c.start;
        ann.quitTime = c.quit;
        // The same times go into both the store entry and the current profile, so the dialog sees
        // them whichever of the two it reads.
        app.currentProfile = ann;
        SYSTEMTIME shown{}, before{}, after{};
        DialogScript script;
        script.step([&](HWND dialog) {
            shown = shownQuitTime(dialog);
            pressButton(dialog, IDCANCEL);
        });
        GetLocalTime(&before);
        script.run();
        GetLocalTime(&after);
        if (c.expectNow) {
            EXPECT_GE(toTicks(shown) / 10000000, toTicks(before) / 10000000) << c.what;
            EXPECT_LE(toTicks(shown) / 10000000, toTicks(after) / 10000000) << c.what;
        } else {
            // The start has no time of day, so a quit shown at the start reads as midnight of
            // 2001-03-04.
            EXPECT_EQ(shown, c.start) << c.what;
        }
    }
}

// BM_CLICK toggles the box and sends the click notification the dialog handles. BM_SETCHECK would
// only change the check mark and would not test the enabling.
TEST_F(ProfileDialogTest, QuitSwitchEnablesTheQuitControls) {
    std::vector<bool> enabled;
    DialogScript script;
    script.step([&](HWND dialog) {
        auto record = [&] {
            for (int id : {IDC_QUIT_DATE, IDC_QUIT_TIME, IDC_QUIT_LABEL})
                enabled.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE);
        };
        record(); // Ann smokes
        SendDlgItemMessageA(dialog, IDC_QUITTED, BM_CLICK, 0, 0);
        record();
        SendDlgItemMessageA(dialog, IDC_QUITTED, BM_CLICK, 0, 0);
        record();
        pressButton(dialog, IDCANCEL);
    });
    script.run();
    // Three readings of the same three controls: all disabled while Ann smokes, all enabled after
    // the first click, all disabled again after the second.
    EXPECT_EQ(enabled,
              (std::vector<bool>{false, false, false, true, true, true, false, false, false}));
}

// The current name is changed to one that is not in the store, so the dialog finds no record to
// fill its lists from. It shows the error box yet still lets Save insert the typed profile.
TEST_F(ProfileDialogTest, MissingStoreEntryShowsTheFatalErrorAndStillSavesNumbers) {
    snprintf(app.currentProfile.name, sizeof app.currentProfile.name, "%s", "Nobody");
    int dayCount = -1, packCount = -1;
    DialogScript script;
    script.step([&](HWND dialog) {
        dayCount = listCount(dialog, IDC_PER_DAY);
        packCount = listCount(dialog, IDC_PER_PACK);
        // Both a name and a valid price are typed, because Save refuses an empty name or price and
        // would keep the dialog open.
        setText(dialog, IDC_NAME, "Carl");
        setText(dialog, IDC_PRICE, "3");
        pressButton(dialog, IDOK);
    });
    EXPECT_TRUE(script.run());
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].text, "FATAL ERROR: Can't find right data!");
    EXPECT_TRUE(script.boxes()[0].icon);
    EXPECT_EQ(dayCount, 0);
    EXPECT_EQ(packCount, 0);
    const Profile* carl = findProfile("Carl");
    ASSERT_NE(carl, nullptr);
    // With empty lists the defaults stand.
    EXPECT_EQ(carl->cigarettesPerDay, 10);
    EXPECT_EQ(carl->cigarettesPerPack, 20);
    EXPECT_EQ(carl->packPrice, 3);
    // The new profile is added beside the others; the missing "Nobody" record neither blocks it
    // nor replaces Ann.
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Ann", "Bob", "Carl"}));
}

// First run: the store holds only a defaults record under the empty name.
TEST_F(ProfileDialogTest, FirstRunPlaceholderIsReplacedByTheSavedProfile) {
    // Builds the state of a first run: a single defaults record whose name is empty, which is also
    // the current profile.
    app.profiles.clear();
    Profile placeholder;
    resetToDefaults(placeholder);
    insertProfile(placeholder);
    app.currentProfile = placeholder;
    std::string nameShown, priceShown;
    DialogScript script;
    script.step([&](HWND dialog) {
        nameShown = testing_support::itemText(dialog, IDC_NAME);
        priceShown = testing_support::itemText(dialog, IDC_PRICE);
        // The first Save is refused for the empty name. The second step runs only once that box
        // has closed and the dialog takes input again.
        pressButton(dialog, IDOK); // still without a name
    });
    script.step([](HWND dialog) {
        setText(dialog, IDC_NAME, "Ann");
        pressButton(dialog, IDOK);
    });
    EXPECT_TRUE(script.run());
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].text, "Please enter a name...");
    EXPECT_EQ(nameShown, "");
    EXPECT_EQ(priceShown, shownPrice("5.00"));
    // The placeholder is replaced, not kept beside Ann. The store therefore holds only Ann, and
    // the registry has name_1 and no name_2.
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Ann"}));
    EXPECT_STREQ(app.currentProfile.name, "Ann");
    const auto values = appValues();
    EXPECT_EQ(lineName(values.at("name_1")), "Ann");
    EXPECT_EQ(values.count("name_2"), 0u);
}

// ---- Save's checks ----------------------------------------------------------

bool refuseChange() {
    return false;
}

// What Save refuses, typed into the dialog or met in the registry: the box says why,
// the dialog stays open with what was typed, and neither the store, the current
// profile nor the registry changes. The price is looked at before the name, and the
// keyboard goes to it when it is refused.
TEST_F(ProfileDialogTest, RefusedSavesSayWhyAndStoreNothing) {
    // "a b" is added so that names differing from it only by an underscore or a tab collide with
    // it. Saving first puts it into the registry snapshot taken next.
    insertProfile(makeProfile("a b", 1, 10, 20, 1));
    saveAllProfiles();
    // These snapshots are taken once and compared after every case, so a refused save in any case
    // cannot change state unseen.
    const auto before = appValues();
    const Profile ann = *findProfile("Ann");
    const Profile bob = *findProfile("Bob");
    const Profile current = app.currentProfile;
    const char* const kBadPrice = "The price is incorrect!";
    const char* const kInUse = "This name is already in use...";
    // The first ten cases pair a bad price with an empty name, and all of them report the price,
    // which shows the price is checked first. "1e999" overflows, and "nan" and "inf" are refused
    // with the rest. Duplicate names get an information box without an icon.
    const struct {
        const char *name, *price;
        const char* message;
        bool icon; // an error shows one, information none
        bool registryRefuses = false;
    } cases[] = {
        // Not a number, or below zero; the name is empty as well.
        {"", "", kBadPrice, true},
        {"", ".", kBadPrice, true},
        {"", "abc", kBadPrice, true},
        {"", "-", kBadPrice, true},
        {"", " ", kBadPrice, true},
        {"", "1e999", kBadPrice, true},
        {"", "nan", kBadPrice, true},
        {"", "inf", kBadPrice, true},
        {"", "-1", kBadPrice, true},
        {"", "-0.001", kBadPrice, true},
        {"", "5", "Please enter a name...", true},
        {"Bob", "9", kInUse, false},
        // The same name once underscores and tabs are blanks.
        {"a_b", "5", kInUse, false},
        {"a\tb", "5", kInUse, false},
        // A write the registry refuses: the one registry failure the user is told of.
        {"Cleo", "9", "The profile could not be saved!", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "name \"" << c.name << "\", price \"" << c.price << "\"");
        std::string nameAfter, priceAfter;
        HWND focusAfter = nullptr, priceEdit = nullptr;
        DialogScript script;
        script.step([&](HWND dialog) {
            setText(dialog, IDC_NAME, c.name);
            setText(dialog, IDC_PRICE, c.price);
            // The gate is set only just before OK is pressed, so the refusal hits Save's write and
            // nothing before it.
            if (c.registryRefuses) setRegistryChangeGate(&refuseChange);
            pressButton(dialog, IDOK);
        });
        // This step runs once the box has closed and the dialog takes input again. It checks that
        // the typed text is still in place, then leaves by Cancel.
        script.step([&](HWND dialog) {
            // Clearing the gate here lets Cancel and the later checks run against a registry that
            // accepts writes again.
            setRegistryChangeGate(nullptr);
            nameAfter = testing_support::itemText(dialog, IDC_NAME);
            priceAfter = testing_support::itemText(dialog, IDC_PRICE);
            focusAfter = GetFocus();
            priceEdit = GetDlgItem(dialog, IDC_PRICE);
            pressButton(dialog, IDCANCEL);
        });
        EXPECT_FALSE(script.run());
        // Cleared again after the run, in case the second step never ran, so later cases and tests
        // are not refused.
        setRegistryChangeGate(nullptr);
        EXPECT_TRUE(script.ranEveryStep());
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_EQ(script.boxes()[0].text, c.message);
        EXPECT_EQ(script.boxes()[0].icon, c.icon);
        EXPECT_EQ(nameAfter, c.name);
        EXPECT_EQ(priceAfter, c.price);
        // Only a refused price sends the keyboard back to the price edit, so focus is checked only
        // for those cases.
        if (std::strcmp(c.message, kBadPrice) == 0) {
            EXPECT_EQ(focusAfter, priceEdit);
        }
        EXPECT_EQ(storeNames(), (std::vector<std::string>{"Ann", "Bob", "a b"}));
        EXPECT_EQ(*findProfile("Ann"), ann);
        EXPECT_EQ(*findProfile("Bob"), bob);
        EXPECT_EQ(app.currentProfile, current);
        EXPECT_EQ(appValues(), before);
    }
}

// Save again once the registry takes what it refused, and it is stored.
TEST_F(ProfileDialogTest, SaveThatTheRegistryRefusedCanBeTriedAgain) {
    // Save is first refused by the registry. After the box closes, the gate is lifted and OK is
    // pressed again with the same typed values.
    DialogScript script;
    script.step([](HWND dialog) {
        setText(dialog, IDC_NAME, "Cleo");
        setText(dialog, IDC_PRICE, "9");
        setRegistryChangeGate(&refuseChange);
        pressButton(dialog, IDOK);
    });
    script.step([](HWND dialog) {
        setRegistryChangeGate(nullptr);
        pressButton(dialog, IDOK);
    });
    EXPECT_TRUE(script.run());
    setRegistryChangeGate(nullptr);
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].text, "The profile could not be saved!");
    // The rename from Ann to Cleo replaces Ann's entry, and Cleo sorts after Bob. That is why
    // Cleo's line is name_2.
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Bob", "Cleo"}));
    EXPECT_STREQ(app.currentProfile.name, "Cleo");
    EXPECT_EQ(findProfile("Cleo")->packPrice, 9.0);
    EXPECT_EQ(lineName(appValues().at("name_2")), "Cleo");
}

// Control characters and underscores of a typed or pasted name are stored as blanks,
// so the registry line keeps its fields and the name reads back as saved.
TEST_F(ProfileDialogTest, ControlCharactersAndUnderscoresOfTheNameBecomeBlanks) {
    DialogScript script;
    script.step([](HWND dialog) {
        // The tab, the underscore, CR, LF and \x01 each become one blank. That gives "Ann Marie
        // Lee  X ", with two blanks where CR and LF stood and a blank at the end.
        setText(dialog, IDC_NAME, "Ann\tMarie_Lee\r\nX\x01");
        pressButton(dialog, IDOK);
    });
    EXPECT_TRUE(script.run());
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Ann Marie Lee  X ", "Bob"}));
    EXPECT_STREQ(app.currentProfile.name, "Ann Marie Lee  X ");
    const auto values = appValues();
    ASSERT_EQ(values.count("name_1"), 1u);
    // In the registry line every blank of the name is written as an underscore, so the name stays
    // one field up to the first real blank.
    EXPECT_EQ(lineName(values.at("name_1")), "Ann_Marie_Lee__X_");
}

// ---- What Save stores ---------------------------------------------------------

TEST_F(ProfileDialogTest, SavingUnderTheSameNameReplacesInPlace) {
    // Only the price changes and the name stays Ann, so the entry is replaced in place with no
    // box. The registry line writes the price with three decimals, " 7.250 ".
    DialogScript script;
    script.step([](HWND dialog) {
        setText(dialog, IDC_PRICE, "7.25");
        pressButton(dialog, IDOK);
    });
    EXPECT_TRUE(script.run());
    EXPECT_TRUE(script.boxes().empty());
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(findProfile("Ann")->packPrice, 7.25);
    EXPECT_EQ(app.currentProfile, *findProfile("Ann"));
    const auto values = appValues();
    EXPECT_EQ(lineName(values.at("name_1")), "Ann");
    EXPECT_NE(values.at("name_1").find(" 7.250 "), std::string::npos);
    EXPECT_EQ(lineName(values.at("name_2")), "Bob");
}

// Each case rebuilds the store but leaves the registry as SetUp saved it. The missing name_3 shows
// that Save rewrites the whole list of lines rather than adding one.
TEST_F(ProfileDialogTest, RenamesMoveTheEntryToItsPlaceInTheOrder) {
    struct Case {
        const char* newName;
        std::vector<std::string> order;
    } cases[] = {
        {"Zed", {"Bob", "Zed"}},
        {"ANN", {"ANN", "Bob"}}, // only the case changed: no other profile is called ANN
        {"Aaron", {"Aaron", "Bob"}},
    };
    for (const Case& c : cases) {
        app.profiles.clear();
        insertProfile(makeProfile("Ann", 5.0, 10, 20, 1));
        insertProfile(makeProfile("Bob", 6.0, 20, 10, 0));
        app.currentProfile = *findProfile("Ann");
        DialogScript script;
        script.step([&](HWND dialog) {
            setText(dialog, IDC_NAME, c.newName);
            pressButton(dialog, IDOK);
        });
        EXPECT_TRUE(script.run()) << c.newName;
        EXPECT_TRUE(script.boxes().empty()) << c.newName;
        EXPECT_EQ(storeNames(), c.order) << c.newName;
        EXPECT_STREQ(app.currentProfile.name, c.newName);
        const auto values = appValues();
        EXPECT_EQ(lineName(values.at("name_1")), c.order[0]) << c.newName;
        EXPECT_EQ(lineName(values.at("name_2")), c.order[1]) << c.newName;
        EXPECT_EQ(values.count("name_3"), 0u) << c.newName;
    }
}

// The 120-character name is set directly, so the cut to 99 happens at Save, not in the edit.
TEST_F(ProfileDialogTest, LongNamesAreCutTo99Characters) {
    const std::string typed(120, 'n');
    DialogScript script;
    script.step([&](HWND dialog) {
        setText(dialog, IDC_NAME, typed.c_str());
        pressButton(dialog, IDOK);
    });
    EXPECT_TRUE(script.run());
    EXPECT_EQ(storeNames(), (std::vector<std::string>{"Bob", std::string(99, 'n')}));
}

TEST_F(ProfileDialogTest, PricesAreReadAsNumbersWithAFullStop) {
    // The German run must really have a decimal comma for the user.
    if (getenv("OSTREL_TEST_LOCALE") != nullptr) {
        char separator[8] = "";
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
        EXPECT_STREQ(separator, ",");
    }
    // Traced cases: "1.2.3" stops at the second point, giving 1.2. Leading blanks are skipped and
    // trailing letters ignored. "12.345" is stored whole but shown rounded to "12.35". "0x1.8p1"
    // is 1.5 times 2, which is 3. "2.5e" ignores the unfinished exponent. In the German run, the
    // full stop typed this way still reads as the decimal point.
    struct Case {
        const char* typed;
        double stored;
        const char* shownNext;
    } cases[] = {
        {"4.5", 4.5, "4.50"},
        {"1.2.3", 1.2, "1.20"},
        {"  7", 7, "7.00"},
        {"3abc", 3, "3.00"},
        {"0", 0, "0.00"},
        {"12.345", 12.345, "12.35"},
        // Read as the registry line reads its numbers.
        {"0x1.8p1", 3, "3.00"},
        {"1e2", 100, "100.00"},
        {"2.5e", 2.5, "2.50"},
    };
    for (const Case& c : cases) {
        // Save and reopen are two separate runs, because each run drives one dialog from open to
        // close. The second run shows how the stored price is displayed next time.
        DialogScript save;
        save.step([&](HWND dialog) {
            setText(dialog, IDC_PRICE, c.typed);
            pressButton(dialog, IDOK);
        });
        EXPECT_TRUE(save.run()) << c.typed;
        EXPECT_EQ(findProfile("Ann")->packPrice, c.stored) << c.typed;

        std::string shown;
        DialogScript reopen;
        reopen.step([&](HWND dialog) {
            shown = testing_support::itemText(dialog, IDC_PRICE);
            pressButton(dialog, IDCANCEL);
        });
        reopen.run();
        EXPECT_EQ(shown, shownPrice(c.shownNext)) << c.typed;
    }
}

// The price opens as the user would type it and goes back unchanged by a Save,
// stored with a full stop whatever the locale.
TEST_F(ProfileDialogTest, PricesOpenWithTheUsersSeparatorAndSaveBackUnchanged) {
    // 4.5 opens as "4,50" or "4.50" by locale. Saving it untouched must read back to 4.5 and write
    // " 4.500 " with a full stop in either run.
    findProfile("Ann")->packPrice = 4.5;
    std::string shown;
    DialogScript script;
    script.step([&](HWND dialog) {
        shown = testing_support::itemText(dialog, IDC_PRICE);
        pressButton(dialog, IDOK);
    });
    EXPECT_TRUE(script.run());
    EXPECT_EQ(shown, germanRun() ? "4,50" : "4.50");
    EXPECT_EQ(findProfile("Ann")->packPrice, 4.5);
    EXPECT_NE(appValues().at("name_1").find(" 4.500 "), std::string::npos)
        << appValues().at("name_1");
}

// The keyboard on the empty price edit of the dialog in front.
HWND focusEmptyPrice(HWND dialog) {
    // The key strokes go to the focused control of the window in front, so the dialog is brought
    // forward and the edit focused and emptied. Only the typed keys then end up in it.
    SetForegroundWindow(dialog);
    HWND edit = GetDlgItem(dialog, IDC_PRICE);
    SetWindowTextA(edit, "");
    SetFocus(edit);
    return edit;
}

// Keys struck in a step reach the edit through the dialog's own loop once the step
// has returned: what they did is read a moment later.
constexpr UINT kKeysHandled = 300;

// Repeats the letter count times, giving an empty text for a count of zero or less. One letter may
// be two UTF-16 units, as an emoji is, so 120 emoji make 240 units.
std::wstring repeatedText(const std::wstring& letter, int count) {
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += letter;
    return text;
}

std::string utf8Of(const std::wstring& text) {
    // At most three bytes per UTF-16 unit, or four per surrogate pair, fit into four bytes per
    // unit. The size is then cut to the bytes actually written. A failed conversion returns 0 and
    // leaves an empty string.
    std::string bytes(text.size() * 4 + 1, '\0');
    bytes.resize(static_cast<size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0],
                            static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

// The line a value holds, read as UTF-16 from the hive.
std::wstring storedLine(const char* valueName) {
    // The buffer starts empty and the size is given in bytes. RRF_RT_REG_SZ accepts only string
    // values, which RegGetValueW hands back terminated.
    wchar_t data[4096] = L"";
    DWORD size = sizeof data;
    // Each byte is widened into one wide character, which holds for the ASCII value names passed
    // here, such as "name_1".
    const std::wstring name(valueName, valueName + std::strlen(valueName));
    RegGetValueW(HKEY_CURRENT_USER, L"Software\\Ostrel", name.c_str(), RRF_RT_REG_SZ, nullptr, data,
                 &size);
    return data;
}

// Names typed with real key strokes in any script are stored exactly: in the store
// and, read back as UTF-16, in the hive; a longer one keeps its first 99 letters.
TEST_F(ProfileDialogTest, NamesOfEveryScriptTypedAreStoredExactly) {
    // The Japanese case's underscore is stored as a blank. The 120-letter cases keep 99 letters:
    // for emoji that is 198 UTF-16 units and 396 UTF-8 bytes, so the cut counts letters, not units
    // or bytes.
    struct Case {
        const char* script;
        std::wstring typed;
        std::wstring stored;
    } cases[] = {
        {"Polish", L"\u0141ukasz", L"\u0141ukasz"},
        {"Greek", L"\u03A9mega", L"\u03A9mega"},
        {"Cyrillic", L"\u0410\u043D\u043D\u0430 \u041A.", L"\u0410\u043D\u043D\u0430 \u041A."},
        {"Hebrew", L"\u05D3\u05D5\u05D3", L"\u05D3\u05D5\u05D3"},
        {"Japanese", L"\u795E\u697D_x", L"\u795E\u697D x"},
        {"emoji", L"\U0001F600 Smile", L"\U0001F600 Smile"},
        {"120 of \u0141", repeatedText(L"\u0141", 120), repeatedText(L"\u0141", 99)},
        {"120 CJK", repeatedText(L"\u795E", 120), repeatedText(L"\u795E", 99)},
        {"120 emoji", repeatedText(L"\U0001F600", 120), repeatedText(L"\U0001F600", 99)},
    };
    for (const Case& c : cases) {
        std::wstring shown;
        DialogScript script;
        script.step([&](HWND dialog) {
            SetForegroundWindow(dialog);
            HWND edit = GetDlgItem(dialog, IDC_NAME);
            SetWindowTextA(edit, "");
            SetFocus(edit);
            testing_support::typeUnicode(c.typed);
            // The strokes reach the edit only through the dialog's loop after this step returns,
            // so the read waits in runLater. dialog and edit are copied into the lambda; shown and
            // c are taken by reference, since they outlive the run.
            ui_testing::runLater(kKeysHandled, [&, dialog, edit] {
                wchar_t text[512] = L"";
                GetWindowTextW(edit, text, 512);
                shown = text;
                pressButton(dialog, IDOK);
            });
        });
        EXPECT_TRUE(script.run()) << c.script;
        // The edit shows all 120 letters, so the 99-letter limit is applied at Save.
        EXPECT_EQ(shown, c.typed) << c.script;
        EXPECT_EQ(std::string(app.currentProfile.name), utf8Of(c.stored)) << c.script;
        // The expected line start is built the way the registry writes names, with blanks as
        // underscores. The rename may sort before or after Bob, so both value names are tried.
        // rfind at 0 acts as a starts-with test.
        std::wstring coded = c.stored;
        for (wchar_t& unit : coded)
            unit = unit == L' ' ? L'_' : unit;
        bool found = false;
        for (const char* value : {"name_1", "name_2"})
            found = found || storedLine(value).rfind(coded + L" ", 0) == 0;
        EXPECT_TRUE(found) << c.script;
    }
}

TEST_F(ProfileDialogTest, PriceEditTakesDigitsThePointTheUsersSeparatorAndBackspace) {
    std::string typed, afterBackspace;
    DialogScript script;
    script.step([&](HWND dialog) {
        focusEmptyPrice(dialog);
        // Letters, the minus, the blank and the last non-ASCII key are all dropped; digits and the
        // point pass. The comma passes only in the German run, so English gets "125.7" and German
        // "1,25.7".
        testing_support::typeOnKeyboard("a-1,2 x5.7\xE9");
        ui_testing::runLater(kKeysHandled, [&, dialog] {
            typed = testing_support::itemText(dialog, IDC_PRICE);
            // Backspace removes the last "7". Save then reads "125." as 125, or "1,25." as 1.25
            // with the comma taken as the point, stopping at the later full stop.
            testing_support::strikeKey(VK_BACK);
            ui_testing::runLater(kKeysHandled, [&, dialog] {
                afterBackspace = testing_support::itemText(dialog, IDC_PRICE);
                pressButton(dialog, IDOK);
            });
        });
    });
    EXPECT_TRUE(script.run());
    EXPECT_TRUE(script.boxes().empty());
    // A comma passes only where it is the user's decimal separator, and reads as the
    // point; the registry line keeps the full stop.
    EXPECT_EQ(typed, germanRun() ? "1,25.7" : "125.7");
    EXPECT_EQ(afterBackspace, germanRun() ? "1,25." : "125.");
    EXPECT_EQ(findProfile("Ann")->packPrice, germanRun() ? 1.25 : 125);
    EXPECT_NE(appValues().at("name_1").find(germanRun() ? " 1.250 " : " 125.000 "),
              std::string::npos);
}

TEST_F(ProfileDialogTest, PriceEditTakesCtrlAToSelectAllAndCtrlCXVForTheClipboard) {
    // The clipboard is filled with other text first, so a Ctrl+C that did nothing would show up as
    // a mismatch.
    ASSERT_TRUE(putOnClipboard("something else"));
    // An impossible selection, start after end, so values never written by EM_GETSEL are caught.
    DWORD selectionStart = 1, selectionEnd = 0;
    std::string copied, afterCut, cut, afterPaste;
    DialogScript script;
    script.step([&](HWND dialog) {
        HWND edit = focusEmptyPrice(dialog);
        SetWindowTextA(edit, "12.5");
        // The caret is placed mid-text, so Ctrl+A must really widen the selection to 0..4.
        SendMessageA(edit, EM_SETSEL, 1, 1);
        testing_support::strikeKey('A', VK_CONTROL);
        testing_support::strikeKey('C', VK_CONTROL);
        ui_testing::runLater(kKeysHandled, [&, dialog, edit] {
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                         reinterpret_cast<LPARAM>(&selectionEnd));
            copied = clipboardText();
            testing_support::strikeKey('X', VK_CONTROL);
            ui_testing::runLater(kKeysHandled, [&, dialog] {
                afterCut = testing_support::itemText(dialog, IDC_PRICE);
                cut = clipboardText();
                testing_support::strikeKey('V', VK_CONTROL);
                // Two pastes of "12.5" give "12.512.5" with two points, which shows pasting
                // bypasses the keyboard filter.
                testing_support::strikeKey('V', VK_CONTROL);
                ui_testing::runLater(kKeysHandled, [&, dialog] {
                    afterPaste = testing_support::itemText(dialog, IDC_PRICE);
                    pressButton(dialog, IDCANCEL);
                });
            });
        });
    });
    EXPECT_FALSE(script.run());
    EXPECT_EQ(selectionStart, 0u);
    EXPECT_EQ(selectionEnd, 4u);
    EXPECT_EQ(copied, "12.5");
    EXPECT_EQ(afterCut, "");
    EXPECT_EQ(cut, "12.5");
    EXPECT_EQ(afterPaste, "12.512.5");
}

// Pasting is not filtered: what Save makes of pasted texts, with the user's decimal
// separator read as the point and nothing below zero.
TEST_F(ProfileDialogTest, PricesPastedAreReadWithTheUsersSeparatorAndNotBelowZero) {
    // In English "4,25" stops at the comma, giving 4, and " 3,5 EUR" gives 3; German reads 4.25
    // and 3.5. "-0" is accepted and stored without its sign. "-2,5" is below zero in both runs (-2
    // or -2.5), so it is refused.
    const struct {
        const char* pasted;
        bool refused;
        double english, german;
    } cases[] = {
        {"4,25", false, 4, 4.25}, {"7.5", false, 7.5, 7.5}, {" 3,5 EUR", false, 3, 3.5},
        {"-0", false, 0, 0},      {"-3", true, 0, 0},       {"-2,5", true, 0, 0},
        {"-0.01", true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        ASSERT_TRUE(putOnClipboard(c.pasted));
        // The price is read anew in each case, because accepted cases change Ann's price for the
        // ones after them.
        const double before = findProfile("Ann")->packPrice;
        std::string shown;
        HWND focusAfter = nullptr, priceEdit = nullptr;
        DialogScript script;
        script.step([&](HWND dialog) {
            focusEmptyPrice(dialog);
            testing_support::strikeKey('V', VK_CONTROL);
            ui_testing::runLater(kKeysHandled, [&, dialog] {
                shown = testing_support::itemText(dialog, IDC_PRICE);
                pressButton(dialog, IDOK);
            });
        });
        // Only a refused price leaves the dialog open after its box, so only those cases need a
        // second step to read the focus and cancel.
        if (c.refused) {
            script.step([&](HWND dialog) {
                focusAfter = GetFocus();
                priceEdit = GetDlgItem(dialog, IDC_PRICE);
                pressButton(dialog, IDCANCEL);
            });
        }
        EXPECT_EQ(script.run(), !c.refused);
        EXPECT_TRUE(script.ranEveryStep());
        EXPECT_EQ(shown, c.pasted);
        if (c.refused) {
            ASSERT_EQ(script.boxes().size(), 1u);
            EXPECT_EQ(script.boxes()[0].text, "The price is incorrect!");
            EXPECT_TRUE(script.boxes()[0].icon);
            EXPECT_EQ(focusAfter, priceEdit);
            EXPECT_EQ(findProfile("Ann")->packPrice, before);
        } else {
            EXPECT_TRUE(script.boxes().empty());
            const double price = findProfile("Ann")->packPrice;
            EXPECT_EQ(price, germanRun() ? c.german : c.english);
            // signbit catches -0.0, which compares equal to 0 but would carry the minus sign into
            // the stored price.
            EXPECT_FALSE(std::signbit(price));
        }
    }
}

// A negative price written into the registry by hand still loads and shows as it
// is; only Save refuses it.
TEST_F(ProfileDialogTest, PricesStoredBelowZeroOpenAsTheyAre) {
    // The negative price is set only in the store. The first OK is refused, and the second step
    // cancels, so the store keeps -2.5 unchanged.
    findProfile("Ann")->packPrice = -2.5;
    std::string shown;
    DialogScript script;
    script.step([&](HWND dialog) {
        shown = testing_support::itemText(dialog, IDC_PRICE);
        pressButton(dialog, IDOK);
    });
    script.step([](HWND dialog) { pressButton(dialog, IDCANCEL); });
    EXPECT_FALSE(script.run());
    EXPECT_EQ(shown, shownPrice("-2.50"));
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].text, "The price is incorrect!");
    EXPECT_EQ(findProfile("Ann")->packPrice, -2.5);
}

TEST_F(ProfileDialogTest, PriceEditTakesAtMost99Characters) {
    std::string typed;
    DialogScript script;
    script.step([&](HWND dialog) {
        setText(dialog, IDC_PRICE, "");
        // Each character is sent to the edit directly, so its length limit applies and the text
        // can be read right after.
        typeChars(GetDlgItem(dialog, IDC_PRICE), std::string(120, '1'));
        typed = testing_support::itemText(dialog, IDC_PRICE);
        pressButton(dialog, IDCANCEL);
    });
    script.run();
    EXPECT_EQ(typed.size(), 99u);
}

// While the dialog is open, the price edit runs NumericEditProc. The state the watch recorded for
// the edit must no longer hold the _EL_Original_Proc_ property or that procedure, which shows the
// filter was removed.
TEST_F(ProfileDialogTest, NumericFilterRemovesItselfWithTheDialog) {
    ui_testing::DestroyWatch watch;
    HWND edit = nullptr;
    LONG_PTR whileOpen = 0;
    DialogScript script;
    script.step([&](HWND dialog) {
        edit = GetDlgItem(dialog, IDC_PRICE);
        whileOpen = GetWindowLongPtrA(edit, GWLP_WNDPROC);
        pressButton(dialog, IDCANCEL);
    });
    script.run();
    EXPECT_EQ(whileOpen, reinterpret_cast<LONG_PTR>(NumericEditProc));
    ASSERT_TRUE(watch.saw(edit));
    EXPECT_EQ(watch.state(edit).properties.count("_EL_Original_Proc_"), 0u);
    EXPECT_NE(watch.state(edit).windowProc, reinterpret_cast<LONG_PTR>(NumericEditProc));
}

TEST_F(ProfileDialogTest, QuitTimesLaterThanNowAreStoredAsNow) {
    // A time of day still ahead today; just before midnight there is none.
    SYSTEMTIME now;
    GetLocalTime(&now);
    // 23:59:59 must still lie ahead today. In the last ten seconds before midnight, waiting eleven
    // seconds moves the test into the next day.
    if (now.wHour == 23 && now.wMinute == 59 && now.wSecond >= 50) {
        Sleep(11000);
        GetLocalTime(&now);
    }
    // Runs once with the quit box checked and once unchecked. The quit time is clamped to now
    // either way, while smoking follows the box.
    for (int quitted : {1, 0}) {
        SYSTEMTIME before{}, after{};
        DialogScript script;
        script.step([&](HWND dialog) {
            const bool checked = IsDlgButtonChecked(dialog, IDC_QUITTED) == BST_CHECKED;
            // BM_CLICK toggles the box, so it is clicked only when its state differs from the one
            // wanted. The store keeps the previous round's state.
            if (checked != (quitted != 0)) SendDlgItemMessageA(dialog, IDC_QUITTED, BM_CLICK, 0, 0);
            SYSTEMTIME today;
            GetLocalTime(&today);
            setPicker(dialog, IDC_QUIT_DATE, dateTime(today.wYear, today.wMonth, today.wDay));
            // The time picker's date is today's as well; only its time of day, 23:59:59, should
            // count.
            setPicker(dialog, IDC_QUIT_TIME,
                      dateTime(today.wYear, today.wMonth, today.wDay, 23, 59, 59));
            before = programNow(); // the clock the figures measure against
            pressButton(dialog, IDOK);
        });
        EXPECT_TRUE(script.run());
        after = programNow();
        const Profile& ann = *findProfile("Ann");
        EXPECT_EQ(ann.smoking, quitted != 0 ? 0 : 1);
        EXPECT_GE(toTicks(ann.quitTime), toTicks(before)) << quitted;
        EXPECT_LE(toTicks(ann.quitTime), toTicks(after)) << quitted;
    }
}

TEST_F(ProfileDialogTest, PastQuitTimesAreStoredAsChosen) {
    DialogScript script;
    script.step([](HWND dialog) {
        // Ann smokes, so one click checks the quit box. The quit date picker gets 01:01:01 and the
        // time picker a 2001 date, and neither of those parts may reach the stored time.
        SendDlgItemMessageA(dialog, IDC_QUITTED, BM_CLICK, 0, 0);
        setPicker(dialog, IDC_START_DATE, dateTime(1999, 1, 2));
        setPicker(dialog, IDC_QUIT_DATE, dateTime(2020, 2, 29, 1, 1, 1));
        setPicker(dialog, IDC_QUIT_TIME, dateTime(2001, 1, 1, 17, 45, 30));
        pressButton(dialog, IDOK);
    });
    EXPECT_TRUE(script.run());
    const Profile& ann = *findProfile("Ann");
    EXPECT_EQ(ann.smoking, 0);
    // Both Saturdays: the picker fills the day of the week in.
    EXPECT_EQ(ann.startTime, withDayOfWeek(dateTime(1999, 1, 2), 6));
    // 2020-02-29 is a leap day, and the stored quit takes that date from one picker with 17:45:30
    // from the other.
    EXPECT_EQ(ann.quitTime, withDayOfWeek(dateTime(2020, 2, 29, 17, 45, 30), 6));
}

TEST_F(ProfileDialogTest, ReservedFieldsGoBackToTheirDefaults) {
    // Bob is saved untouched: only the reserved fields go back to their defaults, while his price
    // and smoking state stay.
    app.currentProfile = *findProfile("Bob"); // reserved 11, 12, 13
    DialogScript script;
    script.step([](HWND dialog) { pressButton(dialog, IDOK); });
    EXPECT_TRUE(script.run());
    Profile defaults;
    resetToDefaults(defaults);
    const Profile& bob = *findProfile("Bob");
    EXPECT_EQ(bob.reserved1, defaults.reserved1);
    EXPECT_EQ(bob.reserved2, defaults.reserved2);
    EXPECT_EQ(bob.reserved3, defaults.reserved3);
    EXPECT_EQ(bob.packPrice, 6.0);
    EXPECT_EQ(bob.smoking, 0);
}

// ---- Leaving without saving -------------------------------------------------------

TEST_F(ProfileDialogTest, CancelEscapeAndTheCloseBoxChangeNothing) {
    const auto before = appValues();
    const Profile current = app.currentProfile;
    const Profile ann = *findProfile("Ann");
    const struct {
        const char* way;
        std::function<void(HWND)> leave;
    } ways[] = {
        {"Cancel", [](HWND dialog) { pressButton(dialog, IDCANCEL); }},
        {"Escape",
         [](HWND dialog) {
             SetFocus(GetDlgItem(dialog, IDC_NAME));
             // The keys are posted, not sent, so Escape reaches the dialog through its own message
             // loop as a real key would. 0xC0000001 marks a release of a key that was down, with a
             // repeat count of 1.
             PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
             PostMessageA(GetFocus(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
         }},
        {"close box", [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& way : ways) {
        DialogScript script;
        // Every way out follows edits to the name, the price and the quit switch, so "changes
        // nothing" is tested against real changes.
        script.step([&](HWND dialog) {
            setText(dialog, IDC_NAME, "Changed");
            setText(dialog, IDC_PRICE, "99");
            SendDlgItemMessageA(dialog, IDC_QUITTED, BM_CLICK, 0, 0);
            way.leave(dialog);
        });
        EXPECT_FALSE(script.run()) << way.way;
        EXPECT_TRUE(script.ranEveryStep()) << way.way;
        EXPECT_TRUE(script.boxes().empty()) << way.way;
        EXPECT_EQ(appValues(), before) << way.way;
        EXPECT_EQ(storeNames(), (std::vector<std::string>{"Ann", "Bob"})) << way.way;
        EXPECT_EQ(*findProfile("Ann"), ann) << way.way;
        EXPECT_EQ(app.currentProfile, current) << way.way;
    }
}

TEST_F(ProfileDialogTest, DialogThatCannotOpenIsReported) {
    DialogScript script;
    // A module without dialog 102.
    EXPECT_FALSE(script.run(GetModuleHandleA("kernel32.dll")));
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0].text, "FATAL ERROR: Can't open window!");
    EXPECT_TRUE(script.boxes()[0].icon);
}

// ---- The user's currency ------------------------------------------------------------

using testing_support::CurrencySymbolScope;

TEST_F(ProfileDialogTest, CurrencyLabelShowsWhatTheLocaleGivesEvenForLongSymbols) {
    for (const char* symbol : {"Kc", "Cigarettes!"}) {
        // Each symbol gets its own scope, so the symbol in effect is the one the dialog and
        // getCurrencySymbol both read while the scope lasts.
        CurrencySymbolScope scope(symbol);
        std::string shown;
        DialogScript script;
        script.step([&](HWND dialog) {
            shown = testing_support::itemText(dialog, IDC_CURRENCY);
            pressButton(dialog, IDCANCEL);
        });
        script.run();
        char expected[kCurrencySymbolSize];
        getCurrencySymbol(expected);
        EXPECT_EQ(shown, expected) << symbol;
        // The label's text must also fit the buffer together with its terminator.
        EXPECT_LT(shown.size(), kCurrencySymbolSize) << symbol;
        // A short symbol shows exactly as given. A longer one is shown however getCurrencySymbol
        // shortens it, but never as the template's placeholder text.
        if (strlen(symbol) <= kCurrencySymbolLetters)
            EXPECT_EQ(shown, symbol);
        else
            EXPECT_NE(shown, "Static") << "the template's placeholder stayed";
    }
}

} // namespace
