// Reading and writing the worker-node list file.
#include "cluster/worker_node_list.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "cluster/node_protocol.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/little_endian.h"

namespace {

constexpr size_t kNodeListHeaderSize = 8;  // version word and count

bool ReadNodeListRecord(ByteReader& reader, bool withCoefficient, NODE_WORKER& node) {
  node = NODE_WORKER{};
  node.coefficient = 1.0;
  if (!reader.ReadBytes(node.name, sizeof node.name) || !reader.ReadBytes(node.hostname, sizeof node.hostname) ||
      !reader.Read(node.port)) {
    return false;
  }
  if (withCoefficient && !reader.Read(node.coefficient)) return false;
  return GetNodeText(node.name, sizeof node.name).has_value() &&
         GetNodeText(node.hostname, sizeof node.hostname).has_value();
}

}  // namespace

NODE_WORKER MakeWorkerNode(const std::string& name, const std::string& hostname, int32_t port, double coefficient) {
  NODE_WORKER node{};
  SetNodeText(node.name, name);
  SetNodeText(node.hostname, hostname);
  node.port = port;
  node.coefficient = coefficient;
  return node;
}

std::vector<uint8_t> EncodeWorkerNodeList(const std::vector<NODE_WORKER>& list) {
  std::vector<uint8_t> bytes(kNodeListHeaderSize + list.size() * kWorkerNodeRecordSize);
  WriteLE<uint32_t>(bytes.data(), kWorkerNodeListVersion);
  WriteLE<int32_t>(bytes.data() + 4, static_cast<int32_t>(list.size()));
  uint8_t* out = bytes.data() + kNodeListHeaderSize;
  for (const NODE_WORKER& node : list) {
    std::memcpy(out, node.name, sizeof node.name);
    std::memcpy(out + 1024, node.hostname, sizeof node.hostname);
    WriteLE<int32_t>(out + 2048, node.port);
    WriteLE<double>(out + 2052, node.coefficient);
    out += kWorkerNodeRecordSize;
  }
  return bytes;
}

bool DecodeWorkerNodeList(const std::vector<uint8_t>& bytes, std::vector<NODE_WORKER>& list) {
  list.clear();
  ByteReader reader(bytes);
  uint32_t version = 0;
  int32_t count = 0;
  if (!reader.Read(version) || !reader.Read(count)) return false;
  if (version != kWorkerNodeListVersion && version != kWorkerNodeListOldVersion) return false;
  if (count < 0 || count > kMaxWorkerNodeRecords) return false;
  const bool withCoefficient = version == kWorkerNodeListVersion;
  const size_t recordSize = withCoefficient ? kWorkerNodeRecordSize : kWorkerNodeOldRecordSize;
  if (reader.Remaining() < static_cast<size_t>(count) * recordSize) return false;
  std::vector<NODE_WORKER> result(static_cast<size_t>(count));
  for (NODE_WORKER& node : result) {
    if (!ReadNodeListRecord(reader, withCoefficient, node)) return false;
  }
  list = std::move(result);
  return true;
}

const NODE_WORKER* FindWorkerNode(const std::vector<NODE_WORKER>& list, const std::string& name) {
  for (const NODE_WORKER& node : list) {
    if (name == node.name) return &node;
  }
  return nullptr;
}

std::string GetNodeHostname(const std::string& name) {
  std::vector<NODE_WORKER> list;
  ReadWorkerNodeList(list);
  const NODE_WORKER* node = FindWorkerNode(list, name);
  return node ? std::string(node->hostname) : std::string();
}

std::string WorkerNodeListPath() { return GetAppDataDir() + "/list_worker_nodes.dat"; }

bool ReadWorkerNodeList(std::vector<NODE_WORKER>& list) {
  list.clear();
  const std::string path = WorkerNodeListPath();
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kNodeListHeaderSize + kMaxWorkerNodeRecords * kWorkerNodeRecordSize) return false;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return false;
  }
  return DecodeWorkerNodeList(bytes, list);
}

bool WriteWorkerNodeList(const std::vector<NODE_WORKER>& list) {
  return WriteFileAtomic(WorkerNodeListPath(), EncodeWorkerNodeList(list));
}
