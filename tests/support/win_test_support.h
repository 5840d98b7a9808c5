// Helpers for tests that run against the real Win32 API under Wine: message
// pumping, windows' texts and keys, the test registry and child processes. Modal
// dialogs and message boxes are driven by tests/ui/modal_script.h.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Dispatches what the thread's queue holds now, without waiting for more: what the
// calls before it posted has then been handled. Bounded by `limitMs`, since a window
// that never validates its paint keeps the queue from emptying.
void pumpPending(DWORD limitMs = 1000);

// Dispatches messages until `done` holds or `timeoutMs` passes; returns whether it held.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// A hidden message-only window of a class of its own: messages posted to it reach
// `procedure` from whatever loop the thread runs, in the order they were posted.
HWND createMessageOnlyWindow(const char* className, WNDPROC procedure);

// The text of a window or dialog item.
std::string windowText(HWND window);
std::string itemText(HWND dialog, int id);

// Strikes one key on the keyboard (SendInput), with another key held when asked
// (VK_SHIFT, VK_CONTROL): the key goes to the window that has the keyboard focus,
// through the message loop that runs next.
void strikeKey(WORD virtualKey, WORD heldKey = 0);
// Types the text on the keyboard (SendInput), one character after the other.
void typeOnKeyboard(const std::string& text);
// Types UTF-16 text unit by unit as KEYEVENTF_UNICODE key strokes (a letter outside
// the Basic Multilingual Plane as its two surrogates, as Windows' own input does).
void typeUnicode(const std::wstring& text);

// Presses a dialog's button the way a click does: BN_CLICKED to the dialog.
void pressButton(HWND dialog, int id);

// Deletes HKCU\Software\Ostrel and the "Ostrel" value of the Run key: tests start
// and end with no stored data of the program.
void clearProgramRegistry();

class RegistryScope {
  public:
    RegistryScope() { clearProgramRegistry(); }
    ~RegistryScope() { clearProgramRegistry(); }
};

// The user's currency symbol as the test left it: the scope takes note of the symbol
// and of whether the user's registry held one, and `restore` (or the end of the scope)
// puts both back.
class CurrencySymbolScope {
  public:
    CurrencySymbolScope();
    explicit CurrencySymbolScope(const char* symbol) : CurrencySymbolScope() { set(symbol); }
    ~CurrencySymbolScope() { restore(); }
    CurrencySymbolScope(const CurrencySymbolScope&) = delete;
    CurrencySymbolScope& operator=(const CurrencySymbolScope&) = delete;

    bool set(const char* symbol);
    void restore();
    const std::string& previous() const { return previous_; }

  private:
    std::string previous_;
    bool hadValue_ = false;
};

// Starts a command line and waits for it; returns its exit code, or -1 when it
// could not start or did not end within `timeoutMs` (it is then terminated).
// Its standard output, when wanted, is collected in `output`.
int runProcess(const std::string& commandLine, std::string* output = nullptr,
               DWORD timeoutMs = 30000);

// Wine's own `reg` tool: the data of one value, or false when `reg` finds none
// (a run of the tool that fails is reported on stderr and made again, twice at most).
bool regQuery(const std::string& key, const std::string& value, std::string* data,
              std::string* type = nullptr);
// Everything `reg query` prints of a key.
std::string regQueryAll(const std::string& key);
// A REG_SZ written by `reg add`; false when `reg` reports a failure.
bool regAdd(const std::string& key, const std::string& value, const std::string& data);

// The real clipboard as another program sees it: its CF_UNICODETEXT in this
// process's code page, read with no window of ours holding it (false when it cannot
// be opened or holds no text), the whole block of one format as bytes (empty when
// there is none), and a text put on it as CF_TEXT in place of whatever it held.
bool readClipboardText(std::string* text);
std::string clipboardText(); // empty when there is none
std::string clipboardBytes(UINT format);
bool putOnClipboard(const char* text);

// Whether the shell knows an icon (window, uID 1): it accepts a change to it exactly
// then. Works on the icon of another process too.
bool shellHasIcon(HWND window);

// The windows in which Wine's shell draws its notification-area icons, one for each
// icon (none where the shell draws them otherwise, as Windows' does). A mouse message
// posted to one reaches the shell as the mouse itself would on that icon, and the
// shell notifies the icon's owner.
std::vector<HWND> shellIconWindows();

// The folder of the running test executable, with a trailing backslash.
std::string executableFolder();

} // namespace testing_support
