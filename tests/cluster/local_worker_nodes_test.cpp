// The local worker-node records: the list and settings files against bytes written by hand, the
// device texts, port suggestions and checks, and the command lines, which a shell must read back
// as the same argument vector that starts a node.
#include "cluster/local_worker_nodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "platform/child_process.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

std::vector<uint8_t> Words(const std::vector<uint32_t>& words) {
  std::vector<uint8_t> bytes(words.size() * 4);
  for (size_t k = 0; k < words.size(); ++k) WriteLE<uint32_t>(&bytes[k * 4], words[k]);
  return bytes;
}

TEST(LocalWorkerNodesTest, ListFileMatchesHandWrittenBytes) {
  testsupport::ScopedAppData appData;
  const std::vector<LOCAL_NODE_INFO> nodes = {{4500, static_cast<int32_t>(-8)}, {4502, 1001}, {4503, 2}};
  const std::vector<uint8_t> expected = Words({0x1FFFF, 3, 4500, 0xFFFFFFF8u, 4502, 1001, 4503, 2});
  ASSERT_TRUE(WriteLocalNodeList(nodes));
  EXPECT_EQ(testsupport::ReadBytes(appData.File("list_worker_nodes.conf")), expected);

  const std::vector<LOCAL_NODE_INFO> read = ReadLocalNodeList();
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].deviceCode, -8);
  EXPECT_EQ(read[2].port, 4503);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } refused[] = {
      {"another version", Words({0x20000, 1, 4500, 0})},
      {"a count the bytes do not hold", Words({0x1FFFF, 2, 4500, 0})},
      {"too short", Words({0x1FFFF})},
  };
  for (const Case& c : refused) {
    testsupport::WriteBytes(appData.File("list_worker_nodes.conf"), c.bytes);
    EXPECT_TRUE(ReadLocalNodeList().empty()) << c.what;
  }
  std::filesystem::remove(appData.File("list_worker_nodes.conf"));
  EXPECT_TRUE(ReadLocalNodeList().empty());
}

TEST(LocalWorkerNodesTest, SettingsFileMatchesHandWrittenBytes) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("conf_config_local_worker.dat");
  LOCAL_WORKER_CONFIG defaults = ReadLocalWorkerConfig();
  EXPECT_EQ(defaults.cpuOnly, 1);
  EXPECT_EQ(defaults.useMetal, 1);
  EXPECT_EQ(defaults.numThreads, 1);
  EXPECT_EQ(defaults.deviceIndex, 0);

  // cpuOnly 0, useMetal 0, reserved, 6 threads, device 3.
  std::vector<uint8_t> bytes = Words({0x1FFFF, 0, 6, 3});
  testsupport::WriteBytes(path, bytes);
  const LOCAL_WORKER_CONFIG read = ReadLocalWorkerConfig();
  EXPECT_EQ(read.cpuOnly, 0);
  EXPECT_EQ(read.useMetal, 0);
  EXPECT_EQ(read.numThreads, 6);
  EXPECT_EQ(read.deviceIndex, 3);

  LOCAL_WORKER_CONFIG written;
  written.useMetal = 0;
  written.numThreads = 4;
  written.deviceIndex = 2;
  ASSERT_TRUE(WriteLocalWorkerConfig(written));
  bytes = Words({0x1FFFF, 0, 4, 2});
  bytes[4] = 1;  // cpuOnly
  EXPECT_EQ(testsupport::ReadBytes(path), bytes);

  testsupport::WriteBytes(path, Words({0x20000, 0, 6, 3}));
  EXPECT_EQ(ReadLocalWorkerConfig().numThreads, 1) << "another version keeps the defaults";
}

TEST(LocalWorkerNodesTest, DeviceTextsAndPorts) {
  EXPECT_EQ(LocalNodeDeviceText(-8), "CPU (threads=8)");
  EXPECT_EQ(LocalNodeDeviceText(1000), "Metal (idx=1000)");
  EXPECT_EQ(LocalNodeDeviceText(1001), "Metal (idx=1001)");
  EXPECT_EQ(LocalNodeDeviceText(2), "OpenCL (idx=2)");
  EXPECT_EQ(LocalNodeDeviceText(999), "OpenCL (idx=999)");

  EXPECT_EQ(SuggestLocalNodePort({}), 4500);
  EXPECT_EQ(SuggestLocalNodePort({{4500, -1}, {4502, -1}}), 4503);
  EXPECT_EQ(SuggestLocalNodePort({{4502, -1}, {4500, -1}}), 4503);
  EXPECT_EQ(SuggestLocalNodePort({{0, -1}}), 4500);

  struct Case {
    const char* text;
    int32_t port;  // 0: refused
  } cases[] = {{"4500", 4500}, {"1", 1}, {"65535", 65535}, {" 4501 ", 4501}, {"0", 0}, {"65536", 0},
               {"-1", 0},      {"", 0},  {"45x", 0},       {"99999999999999", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ParseLocalNodePort(c.text).value_or(0), c.port) << c.text;
  }
}

class LocalNodeCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(tmp_.str()) / "my \"nodes\" it's here $HOME";
    std::filesystem::create_directories(dir_);
    program_ = (dir_ / "stand in `x`").string();
    std::ofstream(program_) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\"\n";
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
  }
  testsupport::TempDir tmp_;
  std::filesystem::path dir_;
  std::string program_;
};

TEST_F(LocalNodeCommandTest, ShownLinesGiveTheLaunchArgumentVector) {
  const std::vector<LOCAL_NODE_INFO> nodes = {{4500, -8}, {4503, 1000}};
  const std::string text = LocalNodeCommandSyntax(program_, nodes);
  const std::string head =
      "<norvex> <mode> <node index> <node port> <device index>\r\nExample:\r\nnorvex 2 0 4500 0\r\n"
      "(mode must always be 2 to launch Norvex as a worker node)\r\n\r\n------------------\r\n";
  ASSERT_EQ(text.substr(0, head.size()), head);
  std::vector<std::string> lines;
  for (size_t at = head.size(), end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), nodes.size());
  for (size_t k = 0; k < nodes.size(); ++k) {
    const std::vector<std::string> args = LocalNodeLaunchArgs(program_, k, nodes[k]);
    std::string expected;
    for (const std::string& a : args) expected += a + "\n";
    // Started directly with the vector, the stand-in sees each argument whole.
    const platform::ChildResult direct = platform::ChildProcess::Run(args);
    ASSERT_TRUE(direct.Succeeded()) << direct.error;
    EXPECT_EQ(direct.out, expected);
    // The shown line read by a shell gives the same vector.
    const platform::ChildResult shell = platform::ChildProcess::Run({"/bin/sh", "-c", lines[k]});
    ASSERT_TRUE(shell.Succeeded()) << lines[k] << "\n" << shell.err;
    EXPECT_EQ(shell.out, expected) << lines[k];
  }
  EXPECT_EQ(LocalNodeLaunchArgs(program_, 1, nodes[1]),
            (std::vector<std::string>{program_, "2", "1", "4503", "1000"}));
}

}  // namespace
