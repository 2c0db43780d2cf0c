/*
 * Stores the nodes this machine runs and the window's settings, and turns a node into display
 * text, launch arguments and a shell line. The list has one encoder and one decoder, which the
 * file functions wrap, so the checks on version and count sit in one place. The launch arguments
 * are likewise built once and used both for starting a node and for the command text, which keeps
 * the two in agreement. A node's index is not stored: it comes from the order of the records.
 */
#include "cluster/local_worker_nodes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "core/settings_file.h"

namespace {

constexpr size_t kLocalNodeRecordSize = sizeof(LOCAL_NODE_INFO);

std::string LocalNodeFilePath(const char* name) {
  std::string path;
  GetAppDataFilePath(name, path);
  return path;
}

}  // namespace

std::vector<uint8_t> EncodeLocalNodeList(const std::vector<LOCAL_NODE_INFO>& nodes) {
  // The header is two 4-byte words and each node takes 8 bytes, so three nodes make 32 bytes.
  std::vector<uint8_t> bytes(8 + nodes.size() * kLocalNodeRecordSize, 0);
  WriteLE<uint32_t>(bytes.data(), kLocalNodeListVersion);
  WriteLE<uint32_t>(bytes.data() + 4, static_cast<uint32_t>(nodes.size()));
  uint8_t* at = bytes.data() + 8;
  for (const LOCAL_NODE_INFO& node : nodes) {
    WriteLE<int32_t>(at, node.port);
    WriteLE<int32_t>(at + 4, node.deviceCode);
    at += kLocalNodeRecordSize;
  }
  return bytes;
}

std::vector<LOCAL_NODE_INFO> DecodeLocalNodeList(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 8 || ReadLE<uint32_t>(bytes.data()) != kLocalNodeListVersion) return {};
  const uint64_t count = ReadLE<uint32_t>(bytes.data() + 4);
  // The count is compared with the whole records present before any is read: 24 bytes hold (24 -
  // 8) / 8 = 2 nodes, so a count of 3 gives an empty list.
  if (count > (bytes.size() - 8) / kLocalNodeRecordSize) return {};
  std::vector<LOCAL_NODE_INFO> nodes;
  const uint8_t* at = bytes.data() + 8;
  for (uint64_t k = 0; k < count; ++k, at += kLocalNodeRecordSize) {
    nodes.push_back({ReadLE<int32_t>(at), ReadLE<int32_t>(at + 4)});
  }
  return nodes;
}

std::vector<LOCAL_NODE_INFO> ReadLocalNodeList() {
  uint32_t version = 0;
  std::vector<uint8_t> body;
  // The count word is read with the records: at most 65536 nodes.
  if (!ReadSettingsBlob(LocalNodeFilePath(kLocalNodeListFileName), 4 + 65536 * kLocalNodeRecordSize, version, body)) {
    return {};
  }
  // The reader returns the version apart from the body, so the word is put back in front to give
  // the decoder the layout it expects. A body too short for the count word leaves fewer than 8
  // bytes, which the decoder refuses.
  std::vector<uint8_t> bytes(4 + body.size());
  WriteLE<uint32_t>(bytes.data(), version);
  std::copy(body.begin(), body.end(), bytes.begin() + 4);
  return DecodeLocalNodeList(bytes);
}

bool WriteLocalNodeList(const std::vector<LOCAL_NODE_INFO>& nodes) {
  const std::vector<uint8_t> bytes = EncodeLocalNodeList(nodes);
  // Skips the encoded version word, which is passed separately, and keeps the count word in the
  // body.
  return WriteSettingsBlob(LocalNodeFilePath(kLocalNodeListFileName), kLocalNodeListVersion, bytes.data() + 4,
                           bytes.size() - 4);
}

LOCAL_WORKER_CONFIG ReadLocalWorkerConfig() {
  LOCAL_WORKER_CONFIG config;
  ReadSettingsFile(LocalNodeFilePath(kLocalWorkerConfigFileName), kSettingsFirstVersion, config);
  return config;
}

bool WriteLocalWorkerConfig(const LOCAL_WORKER_CONFIG& config) {
  return WriteSettingsFile(LocalNodeFilePath(kLocalWorkerConfigFileName), kSettingsFirstVersion, config);
}

std::string LocalNodeDeviceText(int32_t deviceCode) {
  char text[64];
  if (deviceCode < 0) {
    // Widened before the sign changes, because the smallest int32_t has no positive counterpart in
    // 32 bits. Code -8 reads as 8 threads.
    std::snprintf(text, sizeof text, "CPU (threads=%lld)", -static_cast<long long>(deviceCode));
  } else if (deviceCode >= kMetalDeviceCodeBase) {
    // Shows the stored code itself, base included: the third Metal device appears as 1002, not 2.
    std::snprintf(text, sizeof text, "Metal (idx=%i)", deviceCode);
  } else {
    std::snprintf(text, sizeof text, "OpenCL (idx=%i)", deviceCode);
  }
  return text;
}

int32_t SuggestLocalNodePort(const std::vector<LOCAL_NODE_INFO>& nodes) {
  int32_t largest = 0;
  for (const LOCAL_NODE_INFO& node : nodes) largest = std::max(largest, node.port);
  // Gaps are not filled: ports 4500 and 4510 suggest 4511.
  return largest == 0 ? kFirstLocalNodePort : largest + 1;
}

std::optional<int32_t> ParseLocalNodePort(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  long long port = 0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars skips no blanks, hence the trimming above, and it accepts no leading plus sign. It
  // must stop exactly at the end, so "4500x" and "45 00" are refused. A number too large for long
  // long sets error, while a smaller one such as 70000 parses and fails the range test.
  const auto [stop, error] = std::from_chars(begin, end, port);
  if (error != std::errc() || stop != end || port < 1 || port > 65535) return std::nullopt;
  return static_cast<int32_t>(port);
}

std::vector<std::string> LocalNodeLaunchArgs(const std::string& program, size_t index, const LOCAL_NODE_INFO& node) {
  // Each value is an argument of its own, so a program path with spaces needs no quoting here. The
  // order must match the usage line in LocalNodeCommandSyntax.
  return {program, "2", std::to_string(index), std::to_string(node.port), std::to_string(node.deviceCode)};
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quoted part is closed, an escaped
      // quote added and a new part opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string LocalNodeCommandSyntax(const std::string& program, const std::vector<LOCAL_NODE_INFO>& nodes) {
  std::string text =
      "<norvex> <mode> <node index> <node port> <device index>\r\n"
      "Example:\r\n"
      "norvex 2 0 4500 0\r\n"
      "(mode must always be 2 to launch Norvex as a worker node)\r\n"
      "\r\n"
      "------------------\r\n";
  for (size_t k = 0; k < nodes.size(); ++k) {
    const std::vector<std::string> args = LocalNodeLaunchArgs(program, k, nodes[k]);
    // Only the program can hold characters special to a shell; the other arguments are plain
    // decimal numbers. A second node on port 4501 with 8 threads gives 'norvex' 2 1 4501 -8.
    text += ShellQuote(args[0]);
    for (size_t a = 1; a < args.size(); ++a) text += " " + args[a];
    // A bare line feed, unlike the usage lines above: a POSIX shell would take a carriage return
    // as part of the last argument.
    text += "\n";
  }
  return text;
}
