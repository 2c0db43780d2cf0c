// The program's interactive flag.
#include "core/interactive_mode.h"

#include <atomic>

namespace {
std::atomic<bool> g_interactive{true};
}  // namespace

void SetInteractiveMode(bool interactive) { g_interactive = interactive; }

bool IsInteractiveMode() { return g_interactive; }
