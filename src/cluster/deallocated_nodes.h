// "deallocated_nodes_conf.dat" in the application-data folder: the nodes a cluster run leaves out,
// each by name ("Local machine" for this instance) and type text ("LOCAL" or "REMOTE").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kDeallocatedNodesVersion = 0x1FFFF;
constexpr const char* kDeallocatedNodesFileName = "deallocated_nodes_conf.dat";

struct DeallocatedNode {
  std::string name;
  std::string type;
};

// The bytes of the file: version, count, then per entry name and type in 1024-byte fields.
std::vector<uint8_t> EncodeDeallocatedNodes(const std::vector<DeallocatedNode>& nodes);
// The entries of those bytes; none for another version word, a count the bytes do not hold, or a
// field without its NUL.
std::vector<DeallocatedNode> DecodeDeallocatedNodes(const std::vector<uint8_t>& bytes);
// The entries of the file; none when it is missing.
std::vector<DeallocatedNode> ReadDeallocatedNodes();
// Replaces the file with these entries; false when it cannot be written.
bool WriteDeallocatedNodes(const std::vector<DeallocatedNode>& nodes);
