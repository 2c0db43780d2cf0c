// The worker-node list file: both versions read, the current one written, damaged files refused.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "cluster/worker_node_list.h"
#include "core/little_endian.h"
#include "support/scoped_app_data.h"

namespace {

// A list file built byte by byte: header, then packed records of the given version.
std::vector<uint8_t> HandWrittenNodeList(uint32_t version, int32_t count,
                                         const std::vector<std::tuple<std::string, std::string, int32_t, double>>& rows) {
  std::vector<uint8_t> bytes(8);
  WriteLE<uint32_t>(bytes.data(), version);
  // The count is written as given and not taken from rows, so a test can build a header that
  // disagrees with its records.
  WriteLE<int32_t>(bytes.data() + 4, count);
  for (const auto& [name, host, port, coefficient] : rows) {
    const size_t at = bytes.size();
    // A record is 1024 bytes of name, 1024 of hostname and 4 of port, 2052 in all; version 0x20000
    // adds an 8-byte coefficient for 2060. The zero fill supplies the NUL after each text, which
    // memcpy does not copy. Other versions get the short record.
    bytes.resize(at + (version == 0x20000 ? 2060 : 2052), 0);
    std::memcpy(bytes.data() + at, name.data(), name.size());
    std::memcpy(bytes.data() + at + 1024, host.data(), host.size());
    WriteLE<int32_t>(bytes.data() + at + 2048, port);
    if (version == 0x20000) WriteLE<double>(bytes.data() + at + 2052, coefficient);
  }
  return bytes;
}

// The path depends on the current application data, so a ScopedAppData must be alive in the
// caller. The file is closed on return.
void PutNodeListFile(const std::vector<uint8_t>& bytes) {
  std::ofstream(WorkerNodeListPath(), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> NodeListFileBytes() {
  std::ifstream in(WorkerNodeListPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WorkerNodeList, OldVersionReadsWithCoefficientOneAndIsWrittenBackCurrent) {
  testsupport::ScopedAppData appData;
  PutNodeListFile(HandWrittenNodeList(0x1FFFF, 2, {{"alpha", "10.0.0.1", 4500, 0}, {"beta", "host-b", 4501, 0}}));
  // The stale entry shows that reading replaces the list instead of adding to it.
  std::vector<NODE_WORKER> list{MakeWorkerNode("stale", "x", 1)};
  ASSERT_TRUE(ReadWorkerNodeList(list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].name, "alpha");
  EXPECT_STREQ(list[0].hostname, "10.0.0.1");
  EXPECT_EQ(list[0].port, 4500);
  // Old records have no coefficient field, so 1.0 is the value the reader fills in; the 0 in the
  // rows above was not written.
  EXPECT_EQ(list[0].coefficient, 1.0);
  EXPECT_STREQ(list[1].name, "beta");
  EXPECT_EQ(list[1].port, 4501);
  EXPECT_EQ(list[1].coefficient, 1.0);

  list[1].coefficient = 2.5;
  ASSERT_TRUE(WriteWorkerNodeList(list));
  // Comparing the whole file also pins the version, the field offsets and the zero bytes after
  // each text.
  EXPECT_EQ(NodeListFileBytes(),
            HandWrittenNodeList(0x20000, 2, {{"alpha", "10.0.0.1", 4500, 1.0}, {"beta", "host-b", 4501, 2.5}}));
  std::vector<NODE_WORKER> again;
  ASSERT_TRUE(ReadWorkerNodeList(again));
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].coefficient, 2.5);
}

TEST(WorkerNodeList, LongestNameIsKeptWhole) {
  testsupport::ScopedAppData appData;
  // 1023 characters plus the NUL fill the 1024-byte field exactly.
  const std::string name(1023, 'n');
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode(name, "h", 9, 0.01)}));
  std::vector<NODE_WORKER> list;
  ASSERT_TRUE(ReadWorkerNodeList(list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(std::string(list[0].name), name);
  // Exact equality is right here, as the 8 bytes of the double are stored and read back unchanged.
  EXPECT_EQ(list[0].coefficient, 0.01);
}

TEST(WorkerNodeList, DamagedFilesAreRefusedWithAnEmptyList) {
  std::vector<uint8_t> noNul = HandWrittenNodeList(0x20000, 1, {{"a", "h", 1, 1.0}});
  // Offset 8 is just after the header, where the first name begins. With no NUL in its 1024 bytes,
  // a plain string read would run on into the hostname.
  std::memset(noNul.data() + 8, 'x', 1024);
  std::vector<uint8_t> hostNoNul = HandWrittenNodeList(0x20000, 1, {{"a", "h", 1, 1.0}});
  std::memset(hostNoNul.data() + 8 + 1024, 'x', 1024);
  std::vector<uint8_t> cut = HandWrittenNodeList(0x20000, 1, {{"a", "h", 1, 1.0}});
  // This leaves 8 + 2059 bytes, so the last coefficient lacks one byte.
  cut.pop_back();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The huge count would need about 4.4 TB of 2060-byte records, while its file holds nothing
  // after the header. The half header has 4 of its 8 bytes: a valid version without a count.
  const Case cases[] = {
      {"unknown version", HandWrittenNodeList(0x20001, 1, {{"a", "h", 1, 1.0}})},
      {"count beyond the records", HandWrittenNodeList(0x20000, 2, {{"a", "h", 1, 1.0}})},
      {"negative count", HandWrittenNodeList(0x20000, -1, {})},
      {"huge count", HandWrittenNodeList(0x20000, 0x7FFFFFFF, {})},
      {"record cut short", cut},
      {"name without NUL", noNul},
      {"hostname without NUL", hostNoNul},
      {"header only half", {0x00, 0x00, 0x02, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new data folder per case keeps the file of one case from being read by the next.
    testsupport::ScopedAppData appData;
    PutNodeListFile(c.bytes);
    std::vector<NODE_WORKER> list{MakeWorkerNode("stale", "x", 1)};
    EXPECT_FALSE(ReadWorkerNodeList(list));
    EXPECT_TRUE(list.empty());
  }
}

TEST(WorkerNodeList, MissingFileGivesAnEmptyListAndEmptyListIsWritten) {
  testsupport::ScopedAppData appData;
  std::vector<NODE_WORKER> list{MakeWorkerNode("stale", "x", 1)};
  // A missing file and an empty list both leave the vector empty; the return value tells them
  // apart, false here and true for the written file with count 0.
  EXPECT_FALSE(ReadWorkerNodeList(list));
  EXPECT_TRUE(list.empty());
  ASSERT_TRUE(WriteWorkerNodeList({}));
  EXPECT_EQ(NodeListFileBytes(), HandWrittenNodeList(0x20000, 0, {}));
  EXPECT_TRUE(ReadWorkerNodeList(list));
  EXPECT_TRUE(list.empty());
}

TEST(WorkerNodeList, HostnameByExactName) {
  testsupport::ScopedAppData appData;
  EXPECT_EQ(GetNodeHostname("a"), "");
  // "a" is a prefix of "ab", so a lookup comparing just the beginning could return the wrong host.
  // Two nodes may share a hostname.
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("a", "host-a", 1), MakeWorkerNode("ab", "host-ab", 2),
                                   MakeWorkerNode("b", "host-a", 3)}));
  EXPECT_EQ(GetNodeHostname("ab"), "host-ab");
  EXPECT_EQ(GetNodeHostname("b"), "host-a");
  EXPECT_EQ(GetNodeHostname("A"), "");
  EXPECT_EQ(GetNodeHostname(""), "");
}

}  // namespace
