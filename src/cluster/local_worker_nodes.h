// The worker nodes this machine runs itself: "list_worker_nodes.conf" with one record per node
// (its port and compute device), the local-worker window's settings in
// "conf_config_local_worker.dat", and the texts and command lines made from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr uint32_t kLocalNodeListVersion = 0x1FFFF;
constexpr const char* kLocalNodeListFileName = "list_worker_nodes.conf";
constexpr const char* kLocalWorkerConfigFileName = "conf_config_local_worker.dat";
// The port suggested for the first node of an empty list.
constexpr int32_t kFirstLocalNodePort = 4500;
// A device code from this value on names a Metal device (code - 1000).
constexpr int32_t kMetalDeviceCodeBase = 1000;

// One local node; its node index is its position in the list.
struct LOCAL_NODE_INFO {
  int32_t port;        // 1 to 65535
  int32_t deviceCode;  // < 0: processor with -deviceCode threads; >= 1000: Metal; else OpenCL index
};
static_assert(sizeof(LOCAL_NODE_INFO) == 8);

struct LOCAL_WORKER_CONFIG {
  uint8_t cpuOnly = 1;   // 1: nodes run on processor threads
  uint8_t useMetal = 1;  // 1: graphics devices are Metal devices, 0: OpenCL
  uint8_t reserved[2] = {0, 0};
  int32_t numThreads = 1;
  int32_t deviceIndex = 0;  // device selected when the window opens
};
static_assert(sizeof(LOCAL_WORKER_CONFIG) == 12);
static_assert(offsetof(LOCAL_WORKER_CONFIG, numThreads) == 4);
static_assert(offsetof(LOCAL_WORKER_CONFIG, deviceIndex) == 8);

// The bytes of the list file: version, count, then port and device code per node.
std::vector<uint8_t> EncodeLocalNodeList(const std::vector<LOCAL_NODE_INFO>& nodes);
// The nodes of those bytes; none for another version word or a count the bytes do not hold.
std::vector<LOCAL_NODE_INFO> DecodeLocalNodeList(const std::vector<uint8_t>& bytes);
// The nodes of the list file; none when it is missing or refused.
std::vector<LOCAL_NODE_INFO> ReadLocalNodeList();
// Replaces the list file; false when it cannot be written.
bool WriteLocalNodeList(const std::vector<LOCAL_NODE_INFO>& nodes);

// The stored settings, or the defaults when the file is missing or of another version.
LOCAL_WORKER_CONFIG ReadLocalWorkerConfig();
bool WriteLocalWorkerConfig(const LOCAL_WORKER_CONFIG& config);

// "CPU (threads=8)", "Metal (idx=1000)" or "OpenCL (idx=2)".
std::string LocalNodeDeviceText(int32_t deviceCode);
// The largest port of the list plus 1; 4500 for an empty list or a largest port of 0.
int32_t SuggestLocalNodePort(const std::vector<LOCAL_NODE_INFO>& nodes);
// The port the text names, or nullopt when it is no number from 1 to 65535.
std::optional<int32_t> ParseLocalNodePort(const std::string& text);
constexpr const char* kLocalNodePortError = "Port number must be at least 1 and less than 65536";

// The argument vector that starts node `index`: program, "2", index, port, device code.
std::vector<std::string> LocalNodeLaunchArgs(const std::string& program, size_t index, const LOCAL_NODE_INFO& node);
// The text quoted for a POSIX shell so that it reads as one word whatever it holds.
std::string ShellQuote(const std::string& text);
// The command-syntax text: the usage lines, a rule, then one shell line per node.
std::string LocalNodeCommandSyntax(const std::string& program, const std::vector<LOCAL_NODE_INFO>& nodes);
