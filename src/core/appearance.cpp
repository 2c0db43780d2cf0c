// The appearance check installed by the window layer.
#include "core/appearance.h"

#include <utility>

namespace {
std::function<bool()> g_darkCheck;
}  // namespace

void SetDarkAppearanceCheck(std::function<bool()> check) { g_darkCheck = std::move(check); }

bool IsDarkAppearance() { return g_darkCheck && g_darkCheck(); }
