// CLUSTER_CLIENT_SETTINGS, the record of "cluster_client_conf.dat" in the application-data folder:
// how long the controlling instance waits for its worker nodes.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kClusterClientSettingsVersion = 0x20000;
constexpr const char* kClusterClientSettingsFileName = "cluster_client_conf.dat";

struct CLUSTER_CLIENT_SETTINGS {
  int32_t inactivitySeconds;  // an exchange in which no byte moves for this long ends (60)
  int32_t silentNodeSeconds;  // a node that answers no progress request for this long is in error (180)
};
static_assert(sizeof(CLUSTER_CLIENT_SETTINGS) == 8);
static_assert(offsetof(CLUSTER_CLIENT_SETTINGS, silentNodeSeconds) == 4);

CLUSTER_CLIENT_SETTINGS DefaultClusterClientSettings();
// The defaults, with the file read over them; a value below 1 keeps its default.
CLUSTER_CLIENT_SETTINGS ReadClusterClientSettings();
bool WriteClusterClientSettings(const CLUSTER_CLIENT_SETTINGS& settings);
