// The cost of one refresh tick in the real main window under Wine: refreshFigures
// (compute, format, set the ten texts) against setting ten fixed texts into the
// same statics, timed with the performance counter. Prints one table row per
// state of the window.
#include <windows.h>

#include <cstdio>

#include "bench/bench_profile.h"
#include "bench/bench_table.h"
#include "core/profile_store.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "desktop/main_window.h"
#include "desktop/window_state.h"
#include "core/figure_texts.h"
#include "core/program_clock.h"
#include "desktop/figure_window.h"

namespace {

constexpr int kTicks = 10000;
constexpr int kRounds = 20; // the two loops alternate, so drift falls on both
constexpr double kRefreshTarget = 2.0;

double counterSeconds() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Whatever Windows queued for the window (paints after showing it).
void pumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

struct Timing {
    double refreshSeconds = 0;
    double fixedSeconds = 0;
};

Timing timeTicks(HWND window, const FigureTexts& fixed) {
    Timing timing;
    for (int round = 0; round < kRounds; ++round) {
        double t0 = counterSeconds();
        for (int tick = 0; tick < kTicks / kRounds; ++tick)
            refreshFigures(window);
        timing.refreshSeconds += counterSeconds() - t0;

        // The same Win32 calls as the refresh makes: look up each static, set its text.
        t0 = counterSeconds();
        for (int tick = 0; tick < kTicks / kRounds; ++tick)
            for (int i = 0; i < kFigureTextCount; ++i)
                SetWindowTextA(GetDlgItem(window, figureTextIds[i]), fixed.text[i]);
        timing.fixedSeconds += counterSeconds() - t0;
        pumpMessages();
    }
    return timing;
}

void printTiming(const char* figure, const Timing& timing) {
    const double perTick = 1e6 / kTicks;
    bench::printRow(figure, timing.refreshSeconds * perTick, timing.fixedSeconds * perTick, "us", 2,
                    kRefreshTarget);
}

} // namespace

int main() {
    windowState.programInstance = GetModuleHandleA(nullptr);
    windowState.showRequestMessage = RegisterWindowMessageA("hymytpbpii");
    app.profiles.clear();
    insertProfile(bench::benchProfile());
    app.clock.start();
    HWND window = CreateDialogParamA(windowState.programInstance, MAKEINTRESOURCEA(IDD_MAIN),
                                     nullptr, MainWindowProc, 0);
    if (window == nullptr) {
        fprintf(stderr, "the main window did not open\n");
        return 1;
    }
    app.windowVisible = true;

    // The fixed texts are the figures of one tick, so both loops set texts of the
    // same lengths into the same statics.
    refreshFigures(window);
    FigureTexts fixed;
    for (int i = 0; i < kFigureTextCount; ++i)
        GetWindowTextA(GetDlgItem(window, figureTextIds[i]), fixed.text[i], kWindowTextSize);

    printTiming("refresh tick, window hidden (per tick, 10,000 ticks)", timeTicks(window, fixed));
    // Shown, a static paints its new text at once.
    ShowWindow(window, SW_SHOW);
    pumpMessages();
    printTiming("refresh tick, window shown (per tick, 10,000 ticks)", timeTicks(window, fixed));

    DestroyWindow(window);
    pumpMessages();
    return 0;
}
