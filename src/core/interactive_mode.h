// Whether the program runs with visible windows. The controller sets it when it decides (at its
// construction) and clears it again when it goes; without a controller windows are shown.
#pragma once

// Any thread.
void SetInteractiveMode(bool interactive);
bool IsInteractiveMode();
