// The add-node logic: the field checks in their order with their texts, and the defaults file
// against bytes laid out by hand.
#include "cluster/add_worker_node_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// The defaults file as laid out by hand: version, name[1024], hostname[1024], port, coefficient.
std::string ConfBytes(uint32_t version, const std::string& name, const std::string& hostname, int32_t port,
                      double coefficient) {
  // The size is 4 + 1024 + 1024 + 4 + 8 = 2064 bytes. Starting from zeros pads both text fields,
  // so copying just the characters leaves them terminated. The offsets come out as name 4,
  // hostname 1028, port 2052 and coefficient 2056.
  std::string bytes(2064, '\0');
  std::memcpy(bytes.data(), &version, 4);
  std::memcpy(bytes.data() + 4, name.data(), name.size());
  std::memcpy(bytes.data() + 4 + 1024, hostname.data(), hostname.size());
  std::memcpy(bytes.data() + 4 + 2048, &port, 4);
  std::memcpy(bytes.data() + 4 + 2052, &coefficient, 8);
  return bytes;
}

// SetUp marks the thread running the test as the main one before a test body builds its dialog.
// The app data member belongs to one test, so a defaults file written by one test is not what the
// next one reads.
class AddWorkerNodeDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  testsupport::ScopedAppData appData;
};

TEST_F(AddWorkerNodeDlgTest, FieldsAreCheckedInOrderWithTheirTexts) {
  const char* kName = "Please specify a node name";
  const char* kHost = "Please specify a node hostname";
  const char* kPort = "Port number must be between 1 and 65535";
  const char* kCoeff = "Please specify a node coefficient";
  // Rows sit on both sides of each limit: port 65535 passes and 65536 does not, coefficient 0.01
  // passes and 0.0099 does not, 99999 passes and 99999.5 does not. Text that is no number gets the
  // same refusal as a number out of range.
  const struct {
    const char *name, *hostname, *port, *coefficient;
    const char* refusal;  // null: accepted
  } cases[] = {
      {"", "", "0", "abc", kName},  // the first failing check speaks
      {"n", "", "0", "abc", kHost},
      {"n", "h", "0", "abc", kPort},
      {"n", "h", "65536", "1", kPort},
      {"n", "h", "-1", "1", kPort},
      {"n", "h", "x", "1", kPort},
      {"n", "h", "1", "1", nullptr},
      {"n", "h", "65535", "1", nullptr},
      {"n", "h", "4500", "abc", kCoeff},
      {"n", "h", "4500", "0.0099", kCoeff},
      {"n", "h", "4500", "99999.5", kCoeff},
      {"n", "h", "4500", "0.01", nullptr},
      {"n", "h", "4500", "99999", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.hostname + "/" + c.port + "/" + c.coefficient);
    // An accepted case leaves the file behind, so without this the "stores nothing" check of a
    // later refused case would fail.
    std::filesystem::remove(AddWorkerNodeConfPath());
    CAddWorkerNodeDlg dlg;
    const std::optional<std::string> refusal = dlg.OnOK(c.name, c.hostname, c.port, c.coefficient);
    if (c.refusal) {
      EXPECT_EQ(refusal, c.refusal);
      EXPECT_FALSE(std::filesystem::exists(AddWorkerNodeConfPath())) << "a refused OK stores nothing";
    } else {
      // The message is evaluated only when the check fails, so an empty optional is not
      // dereferenced here.
      EXPECT_FALSE(refusal) << *refusal;
      EXPECT_TRUE(std::filesystem::exists(AddWorkerNodeConfPath()));
    }
  }
}

TEST_F(AddWorkerNodeDlgTest, AcceptedValuesAreStoredBackToBackAndReadNextTime) {
  CAddWorkerNodeDlg first;
  first.OnInitDialog();
  ASSERT_FALSE(first.OnOK("rack 2", "node2.local", "4600", "2.25"));
  EXPECT_EQ(testsupport::ReadBinaryFile(AddWorkerNodeConfPath()),
            ConfBytes(0x20000, "rack 2", "node2.local", 4600, 2.25));

  // Reading is checked against bytes made by hand, with values other than those just stored. A
  // layout mistake made alike in the writer and the reader would still show.
  testsupport::WriteBinaryFile(AddWorkerNodeConfPath(), ConfBytes(0x20000, "kept", "kept.host", 4700, 0.5));
  CAddWorkerNodeDlg next;
  next.OnInitDialog();
  EXPECT_EQ(next.Name(), "kept");
  EXPECT_EQ(next.Hostname(), "kept.host");
  EXPECT_EQ(next.Port(), 4700);
  EXPECT_EQ(next.Coefficient(), 0.5);
}

TEST_F(AddWorkerNodeDlgTest, OtherVersionsAndShortFilesKeepTheDefaults) {
  // One byte short of 2064 with the right version, so the length alone must cause the defaults.
  // The other input is whole but has 0x1FFFF, one below the accepted 0x20000.
  const std::string shortFile = ConfBytes(0x20000, "cut", "cut", 1, 2).substr(0, 2063);
  for (const std::string& bytes : {ConfBytes(0x1FFFF, "old", "old.host", 4700, 2), shortFile}) {
    testsupport::WriteBinaryFile(AddWorkerNodeConfPath(), bytes);
    CAddWorkerNodeDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Name(), "");
    EXPECT_EQ(dlg.Hostname(), "");
    EXPECT_EQ(dlg.Port(), 4500);
    EXPECT_EQ(dlg.Coefficient(), 1.0);
  }
}

}  // namespace
