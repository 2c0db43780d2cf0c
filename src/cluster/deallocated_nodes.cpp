/*
 * Converts the nodes left out of a run to and from a file of fixed-size entries. Reading goes from
 * the file's size through its bytes to the decoder, and a failure at any step gives an empty list,
 * which the allocation window treats as every node being used. Writing encodes the whole list anew
 * and hands it to the settings writer.
 */
#include "cluster/deallocated_nodes.h"

#include <filesystem>
#include <fstream>

#include "cluster/node_protocol.h"
#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "core/settings_file.h"

namespace {
constexpr size_t kDeallocatedFieldSize = 1024;
constexpr size_t kDeallocatedEntrySize = 2 * kDeallocatedFieldSize;
}  // namespace

std::vector<uint8_t> EncodeDeallocatedNodes(const std::vector<DeallocatedNode>& nodes) {
  // Zero filling leaves no stray bytes in the part of a field its text does not use. Two nodes
  // take 8 + 2 * 2048 = 4104 bytes.
  std::vector<uint8_t> bytes(8 + nodes.size() * kDeallocatedEntrySize, 0);
  WriteLE<uint32_t>(bytes.data(), kDeallocatedNodesVersion);
  WriteLE<uint32_t>(bytes.data() + 4, static_cast<uint32_t>(nodes.size()));
  uint8_t* at = bytes.data() + 8;
  for (const DeallocatedNode& node : nodes) {
    SetNodeText(reinterpret_cast<char*>(at), kDeallocatedFieldSize, node.name);
    SetNodeText(reinterpret_cast<char*>(at + kDeallocatedFieldSize), kDeallocatedFieldSize, node.type);
    at += kDeallocatedEntrySize;
  }
  return bytes;
}

std::vector<DeallocatedNode> DecodeDeallocatedNodes(const std::vector<uint8_t>& bytes) {
  // The size is tested first, since both header words are read without further checks.
  if (bytes.size() < 8 || ReadLE<uint32_t>(bytes.data()) != kDeallocatedNodesVersion) return {};
  const uint64_t count = ReadLE<uint32_t>(bytes.data() + 4);
  // Dividing the bytes present bounds the count before an entry is touched: 4104 bytes hold (4104
  // - 8) / 2048 = 2 entries, so a count of 3 is refused. Bytes after the last counted entry are
  // ignored.
  if (count > (bytes.size() - 8) / kDeallocatedEntrySize) return {};
  std::vector<DeallocatedNode> nodes;
  const auto* at = reinterpret_cast<const char*>(bytes.data() + 8);
  for (uint64_t k = 0; k < count; ++k, at += kDeallocatedEntrySize) {
    auto name = GetNodeText(at, kDeallocatedFieldSize);
    auto type = GetNodeText(at + kDeallocatedFieldSize, kDeallocatedFieldSize);
    // One bad field discards the entries already read too, so a damaged file never gives a partial
    // choice of nodes.
    if (!name || !type) return {};
    nodes.push_back({std::move(*name), std::move(*type)});
  }
  return nodes;
}

std::vector<DeallocatedNode> ReadDeallocatedNodes() {
  std::string path;
  if (!GetAppDataFilePath(kDeallocatedNodesFileName, path)) return {};
  std::error_code error;
  // The error_code overload reports a missing file without throwing, and knowing the size first
  // keeps an oversized file from being loaded into memory.
  const uintmax_t size = std::filesystem::file_size(path, error);
  // More bytes than the most nodes a list holds is no file of ours.
  if (error || size > 8 + 65536 * kDeallocatedEntrySize) return {};
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
  return DecodeDeallocatedNodes(bytes);
}

bool WriteDeallocatedNodes(const std::vector<DeallocatedNode>& nodes) {
  std::string path;
  if (!GetAppDataFilePath(kDeallocatedNodesFileName, path)) return false;
  const std::vector<uint8_t> bytes = EncodeDeallocatedNodes(nodes);
  // The version is passed as its own argument, so the encoded version word is skipped; the count
  // word stays at the head of the body.
  return WriteSettingsBlob(path, kDeallocatedNodesVersion, bytes.data() + 4, bytes.size() - 4);
}
