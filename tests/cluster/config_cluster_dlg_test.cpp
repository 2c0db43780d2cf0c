// The cluster allocation logic: the two lists made from the node list and the stored entries,
// moving rows both ways, OK refusing an empty used list and storing the unused nodes, and the
// stored file against bytes written by hand.
#include "cluster/config_cluster_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

std::vector<std::string> Names(const std::vector<DeallocatedNode>& nodes) {
  std::vector<std::string> names;
  for (const DeallocatedNode& node : nodes) names.push_back(node.name + "/" + node.type);
  return names;
}

// The stored file as its fields lie: version, count, then 1024-byte name and type fields.
std::vector<uint8_t> HandWrittenDeallocated(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<uint8_t> bytes(8 + entries.size() * 2048, 0);
  WriteLE<uint32_t>(&bytes[0], 0x1FFFF);
  WriteLE<uint32_t>(&bytes[4], static_cast<uint32_t>(entries.size()));
  for (size_t k = 0; k < entries.size(); ++k) {
    std::copy(entries[k].first.begin(), entries[k].first.end(), bytes.begin() + 8 + k * 2048);
    std::copy(entries[k].second.begin(), entries[k].second.end(), bytes.begin() + 8 + k * 2048 + 1024);
  }
  return bytes;
}

TEST(ConfigClusterTest, ListsComeFromTheNodeListLessTheStoredEntries) {
  const std::vector<NODE_WORKER> list = {MakeWorkerNode("A", "a.host", 4500), MakeWorkerNode("B", "b.host", 4501),
                                         MakeWorkerNode("A", "a2.host", 4502)};
  struct Case {
    const char* what;
    std::vector<DeallocatedNode> stored;
    std::vector<std::string> used, available;
  } cases[] = {
      {"no file: every node used", {}, {"Local machine/LOCAL", "A/REMOTE", "B/REMOTE", "A/REMOTE"}, {}},
      {"a vanished node matches nothing", {{"Gone", "REMOTE"}},
       {"Local machine/LOCAL", "A/REMOTE", "B/REMOTE", "A/REMOTE"}, {}},
      {"both entries of one name move", {{"A", "REMOTE"}}, {"Local machine/LOCAL", "B/REMOTE"},
       {"A/REMOTE", "A/REMOTE"}},
      {"the type must match too", {{"B", "LOCAL"}, {"Local machine", "LOCAL"}}, {"A/REMOTE", "B/REMOTE", "A/REMOTE"},
       {"Local machine/LOCAL"}},
  };
  for (const Case& c : cases) {
    CConfigClusterDlg dlg;
    dlg.Fill(list, c.stored);
    EXPECT_EQ(Names(dlg.UseNodes()), c.used) << c.what;
    EXPECT_EQ(Names(dlg.Available()), c.available) << c.what;
  }
}

TEST(ConfigClusterTest, MovingRowsKeepsTheOrderAndAppends) {
  CConfigClusterDlg dlg;
  dlg.Fill({MakeWorkerNode("A", "h", 1), MakeWorkerNode("B", "h", 2), MakeWorkerNode("C", "h", 3)}, {});
  dlg.OnDeallocate({3, 0, 2});
  EXPECT_EQ(Names(dlg.UseNodes()), (std::vector<std::string>{"A/REMOTE"}));
  EXPECT_EQ(Names(dlg.Available()), (std::vector<std::string>{"Local machine/LOCAL", "B/REMOTE", "C/REMOTE"}));
  dlg.OnAllocate({1});
  EXPECT_EQ(Names(dlg.UseNodes()), (std::vector<std::string>{"A/REMOTE", "B/REMOTE"}));
  EXPECT_EQ(Names(dlg.Available()), (std::vector<std::string>{"Local machine/LOCAL", "C/REMOTE"}));
}

TEST(ConfigClusterTest, OkRefusesAnEmptyUsedListAndStoresTheUnusedNodes) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("deallocated_nodes_conf.dat");
  ASSERT_TRUE(WriteWorkerNodeList({MakeWorkerNode("A", "a.host", 4500), MakeWorkerNode("B", "b.host", 4501)}));
  // An entry for a node no longer listed disappears at the next OK.
  testsupport::WriteBytes(path, HandWrittenDeallocated({{"B", "REMOTE"}, {"Old", "REMOTE"}}));

  CConfigClusterDlg dlg;
  dlg.OnInitDialog();
  EXPECT_EQ(Names(dlg.Available()), (std::vector<std::string>{"B/REMOTE"}));
  dlg.OnDeallocate({0, 1});
  ASSERT_TRUE(dlg.UseNodes().empty());
  EXPECT_FALSE(dlg.OnOK()) << "no node left to process the dataset";
  EXPECT_EQ(testsupport::ReadBytes(path), HandWrittenDeallocated({{"B", "REMOTE"}, {"Old", "REMOTE"}}))
      << "a refused OK writes nothing";

  dlg.OnAllocate({2});
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(testsupport::ReadBytes(path), HandWrittenDeallocated({{"B", "REMOTE"}, {"Local machine", "LOCAL"}}));

  dlg.OnAllocate({0, 1});
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(testsupport::ReadBytes(path), HandWrittenDeallocated({})) << "all nodes used: count 0";
}

}  // namespace
