// The program's three message boxes, shared by every part of it.
#include "controls/message_box.h"

#include <cstdarg>

#include <windows.h>

#include "base/print_format.h"
#include "controls/language.h"

namespace {

constexpr size_t kMessageSize = 4096;
constexpr char kCaption[] = "Ostrel";
// No owner: the box must come up in front even when no window of ours is shown.
constexpr UINT kCommonFlags = MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND;

// The format is the English text of the sources: its translation is shown. A box
// of a right-to-left language is mirrored with every other window (the process's
// default layout), and there MB_RTLREADING and MB_RIGHT would turn it back: its
// lines carry right-to-left marks instead.
int showMessage(UINT flags, const char* format, va_list arguments) {
    char text[kMessageSize];
    formatText(text, sizeof text, localFormat(format), arguments);
    char directed[kMessageSize];
    return MessageBoxA(nullptr, directedText(text, directed, sizeof directed), kCaption,
                       kCommonFlags | flags);
}

} // namespace

void showInformation(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    showMessage(MB_OK, format, arguments);
    va_end(arguments);
}

void showError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    showMessage(MB_OK | MB_ICONERROR, format, arguments);
    va_end(arguments);
}

bool askQuestion(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int answer = showMessage(MB_YESNO | MB_ICONQUESTION, format, arguments);
    va_end(arguments);
    return answer == IDYES;
}
