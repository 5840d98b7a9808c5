// The window side's process-wide handles.
#include "desktop/window_state.h"

WindowState windowState;
