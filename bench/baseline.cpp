// The bare minimum the benchmarks compare Ostrel with: one dialog from a template
// with a few statics. Like Ostrel started with stored profiles it stays hidden until
// the show request comes, and it ends on the same command as Ostrel's "Turn it off!".
#include <windows.h>

namespace {

constexpr int kBaselineDialog = 200;
constexpr WORD kTurnOff = 2002;

UINT showRequest = 0; // the same registered message that shows Ostrel's window

INT_PTR CALLBACK BaselineProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == showRequest) {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == kTurnOff) DestroyWindow(window);
        return TRUE;
    case WM_CLOSE: ShowWindow(window, SW_HIDE); return TRUE;
    case WM_DESTROY: PostQuitMessage(0); return TRUE;
    }
    return FALSE;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    showRequest = RegisterWindowMessageA("hymytpbpii");
    HWND window =
        CreateDialogParamA(instance, MAKEINTRESOURCEA(kBaselineDialog), nullptr, BaselineProc, 0);
    if (window == nullptr) return 0;
    MSG msg;
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 1;
}
