// Whether the program's windows have a dark appearance. The window layer installs the check; without
// one (logic tests, runs without windows) the appearance is light.
#pragma once

#include <functional>

// Installs the check (nullptr removes it). Main thread.
void SetDarkAppearanceCheck(std::function<bool()> check);
bool IsDarkAppearance();
