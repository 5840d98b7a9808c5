// Benchmarks of Ostrel.exe as a process under Wine, each against the baseline
// program measured in the same run: start-up time, memory after refresh ticks,
// and the size of the executables. Prints one row per figure.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr WORD kTurnOff = 2002;
constexpr int kStartupRuns = 20;
constexpr DWORD kWaitMs = 30000;

struct Program {
    std::string path;
    const char* title; // the window the benchmark waits for
};

std::string folder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string f(path);
    return f.substr(0, f.find_last_of('\\') + 1);
}

double seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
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

struct Running {
    PROCESS_INFORMATION pi{};
    HWND window = nullptr;
};

bool start(const Program& program, Running& running, double* toWindow) {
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
    while ((running.window = FindWindowA(nullptr, program.title)) == nullptr) {
        if (GetTickCount() - begin > kWaitMs ||
            WaitForSingleObject(running.pi.hProcess, 0) == WAIT_OBJECT_0)
            return false;
        Sleep(0);
    }
    QueryPerformanceCounter(&t1);
    if (toWindow != nullptr)
        *toWindow = seconds(t0, t1);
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
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Median seconds from process start to the window existing, and to the exit after
// the turn-off command.
bool startupTimes(const Program& program, double* toWindow, double* toExit) {
    std::vector<double> windowTimes, exitTimes;
    for (int run = 0; run < kStartupRuns; ++run) {
        Running running;
        double t = 0;
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        if (!start(program, running, &t)) {
            fprintf(stderr, "%s did not show a window\n", program.path.c_str());
            return false;
        }
        stop(running);
        QueryPerformanceCounter(&t1);
        windowTimes.push_back(t);
        exitTimes.push_back(seconds(t0, t1));
    }
    *toWindow = median(windowTimes);
    *toExit = median(exitTimes);
    return true;
}

// Refresh ticks delivered as the timer delivers them (WM_TIMER, id 1). Each send
// of WM_NULL returns only after every tick posted before the previous one is done.
void deliverTicks(HWND window, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        PostMessageA(window, WM_TIMER, 1, 0);
        SendMessageA(window, WM_NULL, 0, 0);
    }
    SendMessageA(window, WM_NULL, 0, 0);
}

struct Memory {
    double peakWorkingSetKb = 0;
    double privateKb = 0;
};

Memory memoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    Memory m;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters)) {
        m.peakWorkingSetKb = static_cast<double>(counters.PeakWorkingSetSize) / 1024.0;
        m.privateKb = static_cast<double>(counters.PrivateUsage) / 1024.0;
    }
    return m;
}

// Memory after 1,000 ticks with the window shown, and again after 10,000.
bool memoryAfterTicks(const Program& program, UINT showRequest, Memory* at1000, Memory* at10000) {
    Running running;
    if (!start(program, running, nullptr))
        return false;
    if (showRequest != 0)
        SendMessageA(running.window, showRequest, 0, 0);
    deliverTicks(running.window, 1000);
    *at1000 = memoryOf(running.pi.hProcess);
    deliverTicks(running.window, 9000);
    *at10000 = memoryOf(running.pi.hProcess);
    stop(running);
    return true;
}

double fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return static_cast<double>(data.nFileSizeLow);
}

void row(const char* figure, double ostrel, double baseline, const char* unit) {
    char ratio[16] = "n/a";
    if (baseline > 0)
        snprintf(ratio, sizeof ratio, "%.2f", ostrel / baseline);
    printf("| %-44s | %12.1f %-3s | %12.1f %-3s | %6s |\n", figure, ostrel, unit, baseline, unit,
           ratio);
}

} // namespace

int main() {
    const Program ostrel{folder() + "Ostrel.exe", "Ostrel"};
    const Program baseline{folder() + "baseline.exe", "Ostrel baseline"};
    const UINT showRequest = RegisterWindowMessageA("hymytpbpii");

    printf("| %-44s | %16s | %16s | %6s |\n", "figure", "Ostrel", "baseline", "ratio");
    printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(18, '-').c_str(),
           std::string(18, '-').c_str(), std::string(8, '-').c_str());
    fflush(stdout);

    double baseWindow = 0, baseExit = 0;
    if (!startupTimes(baseline, &baseWindow, &baseExit))
        return 1;
    for (int profiles : {1, 50}) {
        storeProfiles(profiles);
        double window = 0, exitTime = 0;
        if (!startupTimes(ostrel, &window, &exitTime))
            return 1;
        char label[64];
        snprintf(label, sizeof label, "start to window, %d profile%s (median of %d)", profiles,
                 profiles == 1 ? "" : "s", kStartupRuns);
        row(label, window * 1000, baseWindow * 1000, "ms");
        snprintf(label, sizeof label, "start to exit, %d profile%s (median of %d)", profiles,
                 profiles == 1 ? "" : "s", kStartupRuns);
        row(label, exitTime * 1000, baseExit * 1000, "ms");
        fflush(stdout);
    }

    storeProfiles(1);
    Memory o1, o10, b1, b10;
    if (!memoryAfterTicks(ostrel, showRequest, &o1, &o10) ||
        !memoryAfterTicks(baseline, 0, &b1, &b10))
        return 1;
    row("peak working set after 1,000 ticks", o1.peakWorkingSetKb, b1.peakWorkingSetKb, "KB");
    row("private bytes after 1,000 ticks", o1.privateKb, b1.privateKb, "KB");
    row("private bytes after 10,000 ticks", o10.privateKb, b10.privateKb, "KB");
    row("growth of private bytes, tick 1,000 to 10,000", o10.privateKb - o1.privateKb,
        b10.privateKb - b1.privateKb, "KB");
    row("stripped i686 executable", fileSize(ostrel.path) / 1024, fileSize(baseline.path) / 1024,
        "KB");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrel");
    return 0;
}
