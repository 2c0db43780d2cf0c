// The cluster key: 32 random bytes in "cluster_key.dat" in the application-data folder. The first
// worker node that starts creates it (readable by its owner only); a controlling instance reads
// the same file, or a copy the user placed in its own application-data folder, and proves with it
// that it may command the nodes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kClusterKeySize = 32;
using ClusterKey = std::array<uint8_t, kClusterKeySize>;

// <app data>/cluster_key.dat
std::string ClusterKeyPath();
// Reads the key; false, with the reason in *error, when the file is missing, unreadable or not
// exactly 32 bytes long.
bool ReadClusterKey(ClusterKey& key, std::string* error);
// Reads the key, creating it first when there is none. Creation publishes a whole file under the
// final name without replacing one, so nodes that start together all end with the same key.
bool LoadOrCreateClusterKey(ClusterKey& key, std::string* error);
