// Dialogs made in the language in force: their template's texts replaced by the
// translations (and, in a right-to-left language, the dialog mirrored) before the
// dialog manager makes the controls, so no control has its text set twice. English
// uses the template of the resources as it is.
#pragma once

#include <windows.h>

#include <vector>

#include "controls/language.h"

// The dialog's extended template (DLGTEMPLATEEX, as windres writes it) with every
// label's, button's and frame's text and the caption translated, the contexts of
// `contexts` applied (id 0: the caption), and WS_EX_LAYOUTRTL added to the dialog
// for a right-to-left language. False, with `out` empty, for bytes that are not such
// a template or end before it does.
bool translateTemplate(const void* bytes, unsigned size, const ControlContext* contexts, int count,
                       std::vector<WORD>* out);

// CreateDialogParamA and DialogBoxParamA over the template of resource `id` in the
// language in force; in English, or with a template that cannot be read, over the
// resource itself.
HWND createLocalDialog(HINSTANCE instance, int id, HWND owner, DLGPROC procedure, LPARAM param,
                       const ControlContext* contexts, int count);
INT_PTR runLocalDialog(HINSTANCE instance, int id, HWND owner, DLGPROC procedure, LPARAM param,
                       const ControlContext* contexts, int count);
