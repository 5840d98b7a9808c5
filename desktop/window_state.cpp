// The window side's process-wide handles.
#include "shell/window_state.h"

WindowState windowState;
