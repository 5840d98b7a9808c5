// What the main window does with profiles: select one, list them, edit the current
// one, create a new one and remove the current one.
#include "desktop/profile_commands.h"

#include <cstring>

#include "core/profile_store.h"
#include "registry/profile_values.h"
#include "registry/profile_reset.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "desktop/main_window.h"
#include "desktop/window_state.h"
#include "core/scenario_engine.h"
#include "desktop/scenario_window.h"
#include "controls/message_box.h"
#include "dialogs/profile_dialog.h"

namespace {

constexpr UINT kSimpleBeep = 0xFFFFFFFF;

// The sorted list matches names ignoring case, so "Anna" and "anna" would look alike
// to CB_SELECTSTRING: the item to select is found by its exact bytes.
// See docs/design.md, exact-name selection.
void selectListItem(HWND list, const char* name) {
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    char text[kProfileNameSize];
    for (LRESULT item = 0; item < count; ++item) {
        if (SendMessageA(list, CB_GETLBTEXTLEN, item, 0) >= static_cast<LRESULT>(sizeof text))
            continue;
        text[0] = '\0';
        SendMessageA(list, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
        if (std::strcmp(text, name) == 0) {
            SendMessageA(list, CB_SETCURSEL, item, 0);
            return;
        }
    }
}

// Fills the name list from the store and selects `name`.
void fillProfileList(HWND window, const char* name) {
    HWND list = GetDlgItem(window, IDC_PROFILE_LIST);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (const auto& entry : app.profiles)
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.second.name));
    selectListItem(list, name);
}

// The one writer of the dialog-open flag: set while the profile dialog runs on the
// main window's behalf, so that the refresh stands still (the current profile may be
// a placeholder then) and no second dialog opens. True when the dialog saved.
bool runProfileDialog(HWND window) {
    app.dialogOpen = true;
    const bool saved = showProfileDialog(window, windowState.programInstance);
    app.dialogOpen = false;
    return saved;
}

} // namespace

bool selectProfile(HWND window, const char* name) {
    const Profile* chosen = name != nullptr ? findProfile(name) : nullptr;
    if (chosen == nullptr) chosen = firstProfile();
    if (chosen == nullptr) return false; // an empty store: the window stays as it is
    app.currentProfile = *chosen;
    computeRates(app.currentProfile, app.currentRates);
    fillProfileList(window, app.currentProfile.name);
    resetScenario(window);
    selectScenario(window, 1);
    return true;
}

void editProfile(HWND window) {
    if (app.dialogOpen) return;
    const int32_t wasSmoking = app.currentProfile.smoking;
    if (!runProfileDialog(window)) return;
    // A new mode has other scenarios: start again from the first.
    if (app.currentProfile.smoking != wasSmoking) resetScenario(window);
    computeRates(app.currentProfile, app.currentRates);
    fillProfileList(window, app.currentProfile.name);
    selectScenario(window, app.selectedScenario);
    // After a save the window shows the result, even when the command came while it
    // was hidden (from the tray) or it was hidden while the dialog was open: through
    // the one function that shows it, which renews the clock and starts the refresh.
    showMainWindow(true, window);
}

void newProfile(HWND window) {
    if (app.dialogOpen) return;
    const Profile previous = app.currentProfile;
    // The dialog finds the record it edits under the current name: the empty one.
    resetToDefaults(app.currentProfile);
    insertProfile(app.currentProfile);
    if (runProfileDialog(window)) {
        selectProfile(window, app.currentProfile.name);
    } else {
        removeProfile(""); // the placeholder; a saved profile never has an empty name
        app.currentProfile = previous;
    }
}

void removeCurrentProfile(HWND window) {
    if (profileCount() < 2) {
        MessageBeep(kSimpleBeep); // the last profile stays
        return;
    }
    if (!askQuestion("Are you sure you want to remove \"%s\"?", app.currentProfile.name)) return;
    const ProfileStore before = app.profiles;
    removeProfile(app.currentProfile.name);
    // Stored at once, or the removed profile would come back at the next start
    // (see docs/design.md, "Remove name" saves at once). A save that fails is undone
    // at the next start, so the profile stays in the list too.
    if (!saveAllProfiles()) {
        app.profiles = before;
        MessageBeep(kSimpleBeep);
        return;
    }
    selectProfile(window, nullptr);
}
