// The list of remote worker nodes the user has entered, kept in "list_worker_nodes.dat" directly
// in the application-data folder (shared by every observatory profile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct NODE_WORKER {
  char name[1024];      // the user's name for the node, unique in the list
  char hostname[1024];  // host name or address
  double coefficient;   // relative work share, 0.01 to 99999
  int32_t port;
};

constexpr uint32_t kWorkerNodeListOldVersion = 0x1FFFF;  // records without a coefficient
constexpr uint32_t kWorkerNodeListVersion = 0x20000;
// Stored records are packed: name, hostname, port, then (current version) the coefficient.
constexpr size_t kWorkerNodeOldRecordSize = 1024 + 1024 + 4;
constexpr size_t kWorkerNodeRecordSize = kWorkerNodeOldRecordSize + 8;
// A list file announcing more records than this is refused rather than allocated.
constexpr int32_t kMaxWorkerNodeRecords = 65536;

// A node with the given fields (texts cut to their fields), coefficient 1.0 unless given.
NODE_WORKER MakeWorkerNode(const std::string& name, const std::string& hostname, int32_t port,
                           double coefficient = 1.0);

// The bytes of a list file holding these nodes, current version.
std::vector<uint8_t> EncodeWorkerNodeList(const std::vector<NODE_WORKER>& list);
// Decodes the bytes of a list file of either version; false, with the list left empty, on an
// unknown version word, a negative or too large count, fewer bytes than the count needs, or a
// name or hostname without its NUL.
bool DecodeWorkerNodeList(const std::vector<uint8_t>& bytes, std::vector<NODE_WORKER>& list);

// The node of that exact name, or null.
const NODE_WORKER* FindWorkerNode(const std::vector<NODE_WORKER>& list, const std::string& name);
// The hostname of the named node in the stored list; empty when the list has no such node.
std::string GetNodeHostname(const std::string& name);

// The path of "list_worker_nodes.dat".
std::string WorkerNodeListPath();
// Empties list and reads the file into it in file order; false (list empty) when the file is
// missing or unreadable, or DecodeWorkerNodeList refuses it.
bool ReadWorkerNodeList(std::vector<NODE_WORKER>& list);
// Replaces the file with the list in the current version; false when it cannot be written.
bool WriteWorkerNodeList(const std::vector<NODE_WORKER>& list);
