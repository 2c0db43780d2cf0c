// The installed window registry host.
#include "core/windows/window_registry_host.h"

namespace {
WindowRegistryHost* g_registryHost = nullptr;
}  // namespace

void SetWindowRegistryHost(WindowRegistryHost* host) { g_registryHost = host; }

WindowRegistryHost* GetWindowRegistryHost() { return g_registryHost; }
