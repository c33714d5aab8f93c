#pragma once

#include "ui/session/window_state.h"

namespace kr4 {

struct MainWindowControls;

// The one place that enables and disables the main window's controls: each control is on
// exactly in the states listed for it. "POŁĄCZ" also needs a port chosen in the list.
void ApplyWindowState(const MainWindowControls& c, WindowState state, bool portChosen);

}  // namespace kr4
