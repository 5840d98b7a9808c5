// Benchmarks of Ostrel.exe as a process under Wine, each against the baselines
// measured in the same run: start-up time, memory after refresh ticks, and the
// size of the executables. Prints one table row per figure. Start-up is measured
// against two baselines: the bare dialog (kept for reference) and the minimum, a
// program with Ostrel's resources, libraries, hidden window and tray icon that
// does nothing else.
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_table.h"

namespace {

constexpr WORD kTurnOff = 2002;
constexpr UINT kTrayIconId = 1;
constexpr int kStartupRuns = 41; // odd, so the median is one run; many, for a shared machine
// Unmeasured runs first: the first Wine processes of a session are slower (caches,
// the desktop process, the services still starting).
constexpr int kWarmUpRuns = 3;
constexpr DWORD kWaitMs = 30000;
constexpr DWORD kAnswerMs = 5000;
constexpr int kFirstTicks = 1000;
constexpr int kAllTicks = 10000;
constexpr double kStartupTarget = 1.25; // against the bare dialog
// Against the minimum: ready with one profile, ready with fifty, exit.
constexpr double kReadyOneTarget = 0.95;
constexpr double kReadyManyTarget = 1.00;
constexpr double kExitTarget = 1.00;
constexpr double kSizeLimit = 128 * 1024;
constexpr double kMemoryTarget = 1.2;
constexpr double kLanguageTarget = 1.02; // German against English
constexpr std::size_t kLabelSize = 128;

struct Program {
    std::string path;
    const char* title; // the caption of its window
    bool hasTrayIcon;
};

std::string folder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string f(path);
    return f.substr(0, f.find_last_of('\\') + 1);
}

double secondsBetween(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// Stored profiles for Ostrel: `count` valid lines, settings that keep the Run key alone.
void storeProfiles(int count) {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrel");
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Ostrel", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    for (int n = 1; n <= count; ++n) {
        char name[32];
        char line[256];
        snprintf(name, sizeof name, "name_%d", n);
        snprintf(line, sizeof line,
                 "Person_%03d 18 5 1990 0 0 0 1 3 2005 14 5 9 %d 5.000 20.000 10.000 5.000 4.000 "
                 "0.400 ",
                 n, n % 2);
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(line),
                       static_cast<DWORD>(strlen(line) + 1));
    }
    RegSetValueExA(key, "sww", 0, REG_SZ, reinterpret_cast<const BYTE*>("0"), 2);
    RegCloseKey(key);
}

struct WindowSearch {
    DWORD processId;
    const char* title;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM lParam) {
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char title[64] = "";
    if (owner != search.processId || GetWindowTextA(window, title, sizeof title) == 0 ||
        strcmp(title, search.title) != 0)
        return TRUE;
    search.found = window;
    return FALSE;
}

// The program's top-level window with that caption, not another process's.
HWND windowOf(DWORD processId, const char* title) {
    WindowSearch search{processId, title, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The shell modifies only an icon it holds.
bool shellHasIcon(HWND window) {
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = window;
    record.uID = kTrayIconId;
    record.uFlags = NIF_TIP;
    strncpy(record.szTip, "Ostrel", sizeof record.szTip - 1);
    return Shell_NotifyIconA(NIM_MODIFY, &record) != FALSE;
}

struct Running {
    PROCESS_INFORMATION pi{};
    HWND window = nullptr;
};

// A started program is ready when its window exists, its tray icon (if it has one)
// is in the shell, and it answers a sent message, which it does once it waits for
// messages: in its message loop, the icon being the last thing made before it.
bool start(const Program& program, Running& running, double* toReady) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string line = "\"" + program.path + "\"";
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &running.pi))
        return false;
    const DWORD begin = GetTickCount();
    for (;;) {
        if (running.window == nullptr)
            running.window = windowOf(running.pi.dwProcessId, program.title);
        DWORD_PTR answer = 0;
        if (running.window != nullptr && (!program.hasTrayIcon || shellHasIcon(running.window)) &&
            SendMessageTimeoutA(running.window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs,
                                &answer))
            break;
        if (GetTickCount() - begin > kWaitMs ||
            WaitForSingleObject(running.pi.hProcess, 1) == WAIT_OBJECT_0)
            return false;
    }
    QueryPerformanceCounter(&t1);
    if (toReady != nullptr) *toReady = secondsBetween(t0, t1);
    return true;
}

// Ends the program through its own "Turn it off!" command; returns its exit code.
DWORD stop(Running& running) {
    PostMessageA(running.window, WM_COMMAND, MAKEWPARAM(kTurnOff, 0), 0);
    DWORD code = 0;
    if (WaitForSingleObject(running.pi.hProcess, kWaitMs) != WAIT_OBJECT_0)
        TerminateProcess(running.pi.hProcess, 99);
    GetExitCodeProcess(running.pi.hProcess, &code);
    CloseHandle(running.pi.hThread);
    CloseHandle(running.pi.hProcess);
    running = Running{};
    return code;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Runs alternate, so each Ostrel run has a baseline run beside it under much the same
// load: the median of those pairs' ratios moves less with the machine than the ratio
// of the two medians does.
double pairedRatio(const std::vector<double>& ostrel, const std::vector<double>& baseline) {
    std::vector<double> ratios;
    for (size_t i = 0; i < ostrel.size() && i < baseline.size(); ++i)
        if (baseline[i] > 0) ratios.push_back(ostrel[i] / baseline[i]);
    return median(ratios);
}

double fastest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

struct StartupTimes {
    std::vector<double> toReady, toExit;
};

// One run: process start to ready, and to its exit after the turn-off command.
bool startOnce(const Program& program, StartupTimes& times) {
    Running running;
    double ready = 0;
    LARGE_INTEGER t0, t1;
    QueryPerformanceCounter(&t0);
    if (!start(program, running, &ready)) {
        fprintf(stderr, "%s did not come up\n", program.path.c_str());
        if (running.pi.hProcess != nullptr) {
            TerminateProcess(running.pi.hProcess, 99);
            CloseHandle(running.pi.hThread);
            CloseHandle(running.pi.hProcess);
        }
        return false;
    }
    const DWORD code = stop(running);
    QueryPerformanceCounter(&t1);
    if (code != 1) fprintf(stderr, "%s ended with %lu\n", program.path.c_str(), code);
    times.toReady.push_back(ready);
    times.toExit.push_back(secondsBetween(t0, t1));
    return true;
}

// Memory after some ticks with the window shown. Each tick is sent, not posted: a
// sent WM_TIMER returns only once the window procedure has handled it, whereas a
// posted one followed by a sent WM_NULL does not pace anything (a thread takes sent
// messages before posted ones, so WM_NULL can be answered with ticks still queued).
struct Memory {
    double peakWorkingSetKb = 0;
    double privateKb = 0;
};

Memory memoryOf(HANDLE process) {
    // Private bytes are the commit charge, PagefileUsage (PrivateUsage repeats it on
    // Windows, and Wine leaves it 0; there it counts the anonymous resident memory).
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    Memory m;
    if (GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        m.peakWorkingSetKb = static_cast<double>(counters.PeakWorkingSetSize) / 1024.0;
        m.privateKb = static_cast<double>(counters.PagefileUsage) / 1024.0;
    }
    return m;
}

void deliverTicks(HWND window, int ticks) {
    for (int i = 0; i < ticks; ++i)
        SendMessageA(window, WM_TIMER, 1, 0);
}

bool memoryAfterTicks(const Program& program, UINT showRequest, Memory* first, Memory* all) {
    Running running;
    if (!start(program, running, nullptr)) return false;
    SendMessageA(running.window, showRequest, 0, 0);
    deliverTicks(running.window, kFirstTicks);
    *first = memoryOf(running.pi.hProcess);
    deliverTicks(running.window, kAllTicks - kFirstTicks);
    *all = memoryOf(running.pi.hProcess);
    stop(running);
    return true;
}

double fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return static_cast<double>(data.nFileSizeLow);
}

// Two rows for one span (start to ready, or start to exit): the median with its
// target, and the fastest run, the one least disturbed by the rest of the machine.
void printSpanRows(const char* span, const char* against, int profiles,
                   const std::vector<double>& ostrel, const std::vector<double>& baseline,
                   double target) {
    const char* plural = profiles == 1 ? "" : "s";
    char label[kLabelSize];
    snprintf(label, sizeof label,
             "%s, %d profile%s, against %s (median of %d; ratio: median of pairs)", span, profiles,
             plural, against, kStartupRuns);
    bench::printRow(label, median(ostrel) * 1000, median(baseline) * 1000, "ms", 1, target,
                    pairedRatio(ostrel, baseline));
    snprintf(label, sizeof label, "%s, %d profile%s, against %s (fastest of %d)", span, profiles,
             plural, against, kStartupRuns);
    bench::printRow(label, fastest(ostrel) * 1000, fastest(baseline) * 1000, "ms", 1, 0);
}

void printStartupRows(const char* against, int profiles, const StartupTimes& ostrel,
                      const StartupTimes& baseline, double readyTarget, double exitTarget) {
    printSpanRows("start to ready", against, profiles, ostrel.toReady, baseline.toReady,
                  readyTarget);
    printSpanRows("start to exit", against, profiles, ostrel.toExit, baseline.toExit, exitTarget);
}

bool measureStartup(const Program& ostrel, const Program& baseline, const Program& minimum) {
    for (int profiles : {1, 50}) {
        storeProfiles(profiles);
        // Alternate the programs, so that a slow spell of the machine falls on all.
        StartupTimes ostrelTimes, baselineTimes, minimumTimes;
        for (int run = 0; run < kWarmUpRuns + kStartupRuns; ++run) {
            if (run == kWarmUpRuns) ostrelTimes = baselineTimes = minimumTimes = StartupTimes{};
            if (!startOnce(ostrel, ostrelTimes) || !startOnce(baseline, baselineTimes) ||
                !startOnce(minimum, minimumTimes))
                return false;
        }
        printStartupRows("the bare dialog", profiles, ostrelTimes, baselineTimes, kStartupTarget,
                         kStartupTarget);
        printStartupRows("the minimum", profiles, ostrelTimes, minimumTimes,
                         profiles == 1 ? kReadyOneTarget : kReadyManyTarget, kExitTarget);
    }
    return true;
}

// The choice of language, as the tray menu stores it.
void storeLanguage(const char* tag) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Ostrel", 0, KEY_SET_VALUE, &key) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(key, "language", 0, REG_SZ, reinterpret_cast<const BYTE*>(tag),
                   static_cast<DWORD>(strlen(tag) + 1));
    RegCloseKey(key);
}

// One row per named RCDATA (a language's catalogue), its size added to *param.
BOOL CALLBACK printCatalogueRow(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param) {
    if (IS_INTRESOURCE(name)) return TRUE;
    HRSRC resource = FindResourceA(module, name, type);
    const double size = resource != nullptr ? SizeofResource(module, resource) : 0;
    *reinterpret_cast<double*>(param) += size;
    char label[kLabelSize];
    snprintf(label, sizeof label, "catalogue %s in the executable", name);
    bench::printRow(label, size, 0, "bytes", 0, 0);
    return TRUE;
}

// Ostrel in German against Ostrel in English, one profile, alternating in one run;
// then what each language's catalogue adds to the executable.
bool measureLanguage(const Program& ostrel) {
    storeProfiles(1);
    StartupTimes english, german;
    for (int run = 0; run < kWarmUpRuns + kStartupRuns; ++run) {
        if (run == kWarmUpRuns) english = german = StartupTimes{};
        storeLanguage("en");
        if (!startOnce(ostrel, english)) return false;
        storeLanguage("de");
        if (!startOnce(ostrel, german)) return false;
    }
    char label[kLabelSize];
    snprintf(label, sizeof label,
             "start to ready, 1 profile, German against English (median of %d; ratio: median "
             "of pairs)",
             kStartupRuns);
    bench::printRow(label, median(german.toReady) * 1000, median(english.toReady) * 1000, "ms", 1,
                    kLanguageTarget, pairedRatio(german.toReady, english.toReady));

    HMODULE image = LoadLibraryExA(ostrel.path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (image == nullptr) return false;
    double catalogues = 0;
    EnumResourceNamesA(image, MAKEINTRESOURCEA(10), printCatalogueRow, // RT_RCDATA
                       reinterpret_cast<LONG_PTR>(&catalogues));
    FreeLibrary(image);
    bench::printRow("stripped i686 executable without its catalogues (baseline: 128 KB)",
                    fileSize(ostrel.path) - catalogues, kSizeLimit, "bytes", 0, 1.0);
    return true;
}

bool measureMemory(const Program& ostrel, const Program& baseline, const Program& minimum) {
    const UINT showRequest = RegisterWindowMessageA("hymytpbpii");
    storeProfiles(1);
    Memory o1, oAll, b1, bAll;
    if (!memoryAfterTicks(ostrel, showRequest, &o1, &oAll) ||
        !memoryAfterTicks(baseline, showRequest, &b1, &bAll))
        return false;
    bench::printRow("peak working set after 1,000 ticks", o1.peakWorkingSetKb, b1.peakWorkingSetKb,
                    "KB", 0, kMemoryTarget);
    bench::printRow("private bytes after 1,000 ticks", o1.privateKb, b1.privateKb, "KB", 0,
                    kMemoryTarget);
    bench::printGrowthRow("growth of private bytes, tick 1,000 to 10,000",
                          oAll.privateKb - o1.privateKb, bAll.privateKb - b1.privateKb, "KB");
    bench::printGrowthRow("growth of peak working set, tick 1,000 to 10,000",
                          oAll.peakWorkingSetKb - o1.peakWorkingSetKb,
                          bAll.peakWorkingSetKb - b1.peakWorkingSetKb, "KB");
    bench::printRow("stripped i686 executable (baseline: the bare dialog)", fileSize(ostrel.path),
                    fileSize(baseline.path), "bytes", 0, 0);
    bench::printRow("stripped i686 executable (baseline: the minimum)", fileSize(ostrel.path),
                    fileSize(minimum.path), "bytes", 0, 0);
    bench::printRow("stripped i686 executable (baseline: 128 KB)", fileSize(ostrel.path),
                    kSizeLimit, "bytes", 0, 1.0);
    return true;
}

// ---- Where the exit's time goes (a build with OSTREL_STARTUP_TIMES) ----------

constexpr int kExitRuns = 21;

// The time from the turn-off request to the process's end, cut at the exit marks
// of Ostrel and of the minimum: "request" up to the command's first mark, each
// marked step of the destroy handler and the message loop's end, and "process end"
// from the last mark (after the loop) to the process handle's signal: the runtime's
// exit, the libraries' detach and the system's own end of the process.
struct ExitSteps {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> steps;
    std::vector<double> spans;
};

bool exitOnce(const Program& program, const char* marksPath, ExitSteps& into, bool keep) {
    DeleteFileA(marksPath);
    Running running;
    if (!start(program, running, nullptr)) return false;
    LARGE_INTEGER requested, ended, frequency;
    QueryPerformanceCounter(&requested);
    PostMessageA(running.window, WM_COMMAND, MAKEWPARAM(kTurnOff, 0), 0);
    WaitForSingleObject(running.pi.hProcess, kWaitMs);
    QueryPerformanceCounter(&ended);
    stop(running);
    if (!keep) return true;
    QueryPerformanceFrequency(&frequency);
    const double usPerTick = 1e6 / static_cast<double>(frequency.QuadPart);
    // The exit line: "exit <first> <last> name us name us ...".
    FILE* file = fopen(marksPath, "r");
    if (file == nullptr) {
        fprintf(stderr, "no exit marks of %s: build with -DOSTREL_STARTUP_TIMES=ON\n",
                program.path.c_str());
        return false;
    }
    char line[1024] = "";
    char exitLine[1024] = "";
    while (fgets(line, sizeof line, file) != nullptr)
        if (strncmp(line, "exit ", 5) == 0) strcpy(exitLine, line);
    fclose(file);
    long long first = 0, last = 0;
    int used = 0;
    if (sscanf(exitLine, "exit %lld %lld%n", &first, &last, &used) != 2) return false;
    const auto add = [&](const std::string& name, double us) {
        if (into.steps.find(name) == into.steps.end()) into.order.push_back(name);
        into.steps[name].push_back(us);
    };
    add("request", static_cast<double>(first - requested.QuadPart) * usPerTick);
    const char* rest = exitLine + used;
    char name[64];
    double us = 0;
    while (sscanf(rest, " %63s %lf%n", name, &us, &used) == 2) {
        add(name, us);
        rest += used;
    }
    add("process end", static_cast<double>(ended.QuadPart - last) * usPerTick);
    into.spans.push_back(static_cast<double>(ended.QuadPart - requested.QuadPart) * usPerTick);
    return true;
}

bool measureExitSteps(const Program& ostrel, const Program& minimum) {
    char marksPath[MAX_PATH];
    GetTempPathA(MAX_PATH, marksPath);
    strncat(marksPath, "ostrel_exit_marks.txt", MAX_PATH - strlen(marksPath) - 1);
    SetEnvironmentVariableA("OSTREL_STARTUP_TIMES", marksPath);
    storeProfiles(1);
    ExitSteps ostrelSteps, minimumSteps;
    for (int run = 0; run < kWarmUpRuns + kExitRuns; ++run) {
        const bool keep = run >= kWarmUpRuns;
        if (!exitOnce(ostrel, marksPath, ostrelSteps, keep) ||
            !exitOnce(minimum, marksPath, minimumSteps, keep))
            return false;
    }
    DeleteFileA(marksPath);
    for (const std::string& name : ostrelSteps.order) {
        const auto least = minimumSteps.steps.find(name);
        const double minimumMs =
            least == minimumSteps.steps.end() ? 0 : median(least->second) / 1000;
        char label[kLabelSize];
        snprintf(label, sizeof label,
                 "exit step \"%s\", against the minimum's (median of %d; 0: a step it lacks)",
                 name.c_str(), kExitRuns);
        bench::printRow(label, median(ostrelSteps.steps[name]) / 1000, minimumMs, "ms", 2, 0);
    }
    char label[kLabelSize];
    snprintf(label, sizeof label,
             "turn-off request to process end, against the minimum (median of %d; ratio: median "
             "of pairs)",
             kExitRuns);
    bench::printRow(label, median(ostrelSteps.spans) / 1000, median(minimumSteps.spans) / 1000,
                    "ms", 2, 0, pairedRatio(ostrelSteps.spans, minimumSteps.spans));
    return true;
}

} // namespace

// "startup" measures start-up, "memory" memory and size; no argument measures both.
// "language" measures start-up in German against English, and each catalogue's size.
// "exit" times the steps of the exit (a build with OSTREL_STARTUP_TIMES).
int main(int argc, char** argv) {
    const Program ostrel{folder() + "Ostrel.exe", "Ostrel", true};
    const Program baseline{folder() + "baseline.exe", "Ostrel baseline", false};
    const Program minimum{folder() + "minimum.exe", "Ostrel", true};
    const char* part = argc > 1 ? argv[1] : "";
    if (strcmp(part, "exit") == 0) {
        const bool timed = measureExitSteps(ostrel, minimum);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrel");
        return timed ? 0 : 1;
    }
    if (strcmp(part, "language") == 0) {
        const bool measured = measureLanguage(ostrel);
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrel");
        return measured ? 0 : 1;
    }
    bool ok = true;
    if (ok && strcmp(part, "memory") != 0) ok = measureStartup(ostrel, baseline, minimum);
    if (ok && strcmp(part, "startup") != 0) ok = measureMemory(ostrel, baseline, minimum);
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrel");
    return ok ? 0 : 1;
}
