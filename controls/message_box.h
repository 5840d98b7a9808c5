// The program's three message boxes: no owner, caption "Ostrel", task-modal,
// topmost and brought to the foreground. Texts are printf-style, given in English:
// the box shows their translation in the language in force.
#pragma once

void showInformation(const char* format, ...);
void showError(const char* format, ...);
// True only when the answer is Yes.
bool askQuestion(const char* format, ...);
