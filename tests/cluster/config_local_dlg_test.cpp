// The local worker-node logic: adding nodes in processor, Metal and OpenCL mode with the port
// check, deleting keeps the order, both files saved, and launching starts one detached program
// per node with its argument vector whole.
#include "cluster/config_local_dlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

struct NodeCase {
  int port;
  int code;
};

std::vector<NodeCase> Nodes(const CConfigLocalDlg& dlg) {
  std::vector<NodeCase> out;
  for (const LOCAL_NODE_INFO& n : dlg.Nodes()) out.push_back({n.port, n.deviceCode});
  return out;
}

bool operator==(const NodeCase& a, const NodeCase& b) { return a.port == b.port && a.code == b.code; }

class ConfigLocalTest : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData_;
  std::vector<std::vector<std::string>> started_;
  CConfigLocalDlg::NodeStarter Recorder() {
    return [this](const std::vector<std::string>& args) {
      started_.push_back(args);
      return 1000 + static_cast<int>(started_.size());
    };
  }
};

TEST_F(ConfigLocalTest, AddGivesTheDeviceCodeOfEachMode) {
  CConfigLocalDlg dlg("/opt/norvex/norvex", Recorder());
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.SuggestedPort(), 4500);
  ASSERT_TRUE(dlg.OnAddToList("4500", 7, 0));  // processor mode, 8 threads
  dlg.ToggleGpu();
  ASSERT_TRUE(dlg.OnAddToList("4501", 0, 1));  // Metal, second device
  dlg.SetUseMetal(false);
  ASSERT_TRUE(dlg.OnAddToList("4502", 0, 2));  // OpenCL device 2
  ASSERT_TRUE(dlg.OnAddToList("4503", 0, -1)); // OpenCL without a device
  dlg.SetUseMetal(true);
  ASSERT_TRUE(dlg.OnAddToList("4504", 0, -1)); // Metal without a device
  EXPECT_EQ(Nodes(dlg), (std::vector<NodeCase>{{4500, -8}, {4501, 1001}, {4502, 2}, {4503, -1}, {4504, 999}}));
  EXPECT_EQ(dlg.SuggestedPort(), 4505);

  for (const char* bad : {"0", "65536", "", "port"}) {
    EXPECT_FALSE(dlg.OnAddToList(bad, 0, 0)) << bad;
  }
  EXPECT_EQ(dlg.Nodes().size(), 5u) << "a refused port adds nothing";

  // Both files hold what the window shows: a new window opens with them.
  CConfigLocalDlg reopened("/opt/norvex/norvex", Recorder());
  reopened.OnInitDialog();
  EXPECT_EQ(Nodes(reopened), Nodes(dlg));
  EXPECT_EQ(reopened.Config().cpuOnly, 0);
  EXPECT_EQ(reopened.Config().useMetal, 1);
  EXPECT_EQ(reopened.Config().deviceIndex, -1);
}

TEST_F(ConfigLocalTest, InitialThreadItem) {
  CConfigLocalDlg dlg("norvex", Recorder());
  dlg.OnInitDialog();
  struct Case {
    int stored, processors, item;
  } cases[] = {{1, 8, 0}, {4, 8, 3}, {16, 8, 7}, {0, 8, 0}, {-3, 8, 0}, {4, 1, 0}};
  for (const Case& c : cases) {
    dlg.SetThreadItem(c.stored - 1);
    EXPECT_EQ(dlg.InitialThreadItem(c.processors), c.item) << c.stored << " of " << c.processors;
  }
}

TEST_F(ConfigLocalTest, DeleteKeepsOrderAndLaunchRenumbers) {
  CConfigLocalDlg dlg("/opt/norvex/norvex", Recorder());
  dlg.OnInitDialog();
  for (const char* port : {"4500", "4501", "4502", "4503"}) ASSERT_TRUE(dlg.OnAddToList(port, 1, 0));
  dlg.OnDeleteSelected({2, 0});
  EXPECT_EQ(Nodes(dlg), (std::vector<NodeCase>{{4501, -2}, {4503, -2}}));
  CConfigLocalDlg reopened("x", Recorder());
  reopened.OnInitDialog();
  EXPECT_EQ(Nodes(reopened), Nodes(dlg)) << "deleting saves the list";

  EXPECT_FALSE(dlg.NodesLaunched());
  EXPECT_EQ(dlg.OnLaunchNodes(), "2 worker nodes launched (in background)");
  EXPECT_TRUE(dlg.NodesLaunched());
  EXPECT_EQ(started_, (std::vector<std::vector<std::string>>{{"/opt/norvex/norvex", "2", "0", "4501", "-2"},
                                                            {"/opt/norvex/norvex", "2", "1", "4503", "-2"}}));
  EXPECT_EQ(dlg.LaunchedPids(), (std::vector<int>{1001, 1002}));

  dlg.OnDeleteAll();
  EXPECT_EQ(dlg.OnLaunchNodes(), "0 worker nodes launched (in background)");
  CConfigLocalDlg emptied("x", Recorder());
  emptied.OnInitDialog();
  EXPECT_TRUE(emptied.Nodes().empty());
}

TEST_F(ConfigLocalTest, LaunchStartsTheProgramWithEachArgumentWhole) {
  testsupport::TempDir tmp;
  const std::filesystem::path dir = tmp.path() / "a \"quoted\" it's $dir";
  std::filesystem::create_directories(dir);
  const std::string program = (dir / "stand in").string();
  // The stand-in writes its arguments, one a line, beside itself.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$(dirname \"$0\")/args.$1.$2\"\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);

  CConfigLocalDlg dlg(program);  // the real detached start
  dlg.OnInitDialog();
  ASSERT_TRUE(dlg.OnAddToList("4510", 2, 0));
  EXPECT_EQ(dlg.OnLaunchNodes(), "1 worker nodes launched (in background)");
  ASSERT_EQ(dlg.LaunchedPids().size(), 1u);
  const std::filesystem::path out = dir / "args.2.0";
  const std::string expected = program + "\n2\n0\n4510\n-3\n";
  std::string got;
  for (int k = 0; k < 200 && got != expected; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    got = testsupport::ReadBinaryFile(out);
  }
  EXPECT_EQ(got, expected);
}

}  // namespace
