// Helpers of the dialog and control tests: dialogs built in memory, a record of the
// state windows are in when their WM_DESTROY has been handled, and counts of the
// process's GDI and USER objects.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui_testing {

// The font a window draws with (WM_GETFONT); nullptr for the system font.
inline HFONT fontOf(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}

// One control of an in-memory dialog template.
struct TemplateItem {
    WORD classAtom; // 0x0080 button, 0x0081 edit, 0x0082 static
    WORD id;
    DWORD style;
    const char* text;
    short x, y, cx, cy;
};

// A dialog template with the shell dialog font, laid out as DLGTEMPLATE wants it.
std::vector<WORD> dialogTemplate(const char* caption, const std::vector<TemplateItem>& items);

// A visible modeless dialog from such a template with `proc` (or one that handles
// nothing when null); the caller destroys it.
HWND createMemoryDialog(const std::vector<TemplateItem>& items, DLGPROC proc = nullptr);

// What a window looked like right after its WM_DESTROY was handled: its window
// properties by name, its window procedure and its font.
struct DestroyedState {
    std::map<std::string, HANDLE> properties;
    LONG_PTR windowProc;
    HFONT font;
};

// While alive, records the state of every window of this thread whose WM_DESTROY
// has been handled (a WH_CALLWNDPROCRET hook), keyed by its handle.
class DestroyWatch {
  public:
    DestroyWatch();
    ~DestroyWatch();
    DestroyWatch(const DestroyWatch&) = delete;
    DestroyWatch& operator=(const DestroyWatch&) = delete;

    bool saw(HWND window) const;
    const DestroyedState& state(HWND window) const;

  private:
    HHOOK hook_;
};

// While alive, ends every dialog and message box of this thread that is still open
// after `milliseconds` (and again at that interval): a test whose script went wrong
// fails instead of hanging.
class ModalWatchdog {
  public:
    explicit ModalWatchdog(UINT milliseconds = 15000);
    ~ModalWatchdog();
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

    bool fired() const;

  private:
    UINT_PTR timer_;
};

// Runs `action` once, `milliseconds` from now, from whatever message loop runs then
// (a modal dialog's own loop, so keys posted before have gone through its dialog
// keyboard handling).
void runLater(UINT milliseconds, std::function<void()> action);

// Runs `action` once, from whatever message loop runs next, as soon as every message
// posted before this call has been handled: no fixed wait. An action that no loop
// reaches runs at the next pumping of the thread's queue.
void runAfterQueued(std::function<void()> action);

// While alive, a high contrast theme is on: switched on for real
// (SPI_SETHIGHCONTRAST) where the system takes it, and switched back as it was at
// the end. Wine 8 neither takes the switch nor reports it (SPI_GETHIGHCONTRAST is
// always off, the registry's flags are not read): there the program's query answers
// "on" instead, and `real()` is false.
class HighContrastScope {
  public:
    HighContrastScope();
    ~HighContrastScope();
    HighContrastScope(const HighContrastScope&) = delete;
    HighContrastScope& operator=(const HighContrastScope&) = delete;

    bool real() const { return real_; }

  private:
    bool real_ = false;
    DWORD previousFlags_ = 0;
};

} // namespace ui_testing
