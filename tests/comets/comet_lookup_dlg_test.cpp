// The comet lookup's recent names over a recording view and host: the history file against bytes
// written by hand, a repeated name moved to the top, another case added, the 21st name dropping the
// oldest, an empty name refused, and Download coming back with the lookup's result.
#include "comets/comet_lookup_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

class RecordingLookupView : public CometLookupView {
 public:
  std::string GetComboText() const override { return text; }
  void SetComboItems(const std::vector<std::string>& i, const std::string& t) override { items = i, text = t; }
  void SetDownloadButton(bool e, const std::string& t) override { enabled = e, title = t; }
  std::string text;
  std::vector<std::string> items;
  bool enabled = true;
  std::string title = "Download";
};

class RecordingLookupHost : public CometLookupHost {
 public:
  bool StartCOBSLookup(const std::string& name) override {
    names.push_back(name);
    return windowOpens;
  }
  std::vector<std::string> names;
  bool windowOpens = true;
};

// The history file as written by hand: version word, count, 1028-byte entries.
std::string HistoryBytes(const std::vector<std::string>& names, uint32_t version = 0x20000) {
  std::string bytes(8 + 1028 * names.size(), '\0');
  const int32_t count = static_cast<int32_t>(names.size());
  std::memcpy(bytes.data(), &version, 4);
  std::memcpy(bytes.data() + 4, &count, 4);
  for (size_t i = 0; i < names.size(); ++i) std::memcpy(bytes.data() + 8 + 1028 * i, names[i].data(), names[i].size());
  return bytes;
}

class CometLookupDlgTest : public ::testing::Test {
 protected:
  std::string Path() const { return appData_.File("conf_comet_lookup.dat"); }
  void Download(const std::string& name) {
    view_.text = name;
    dlg_.OnDownload();
  }
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  RecordingLookupView view_;
  RecordingLookupHost host_;
  CCometLookupDlg dlg_{&host_, &view_};
};

TEST_F(CometLookupDlgTest, RecentNamesMostRecentFirstAtMostTwenty) {
  dlg_.OnInitDialog();
  EXPECT_TRUE(view_.items.empty());
  Download("29P");
  EXPECT_EQ(testsupport::ReadBinaryFile(Path()), HistoryBytes({"29P"}));
  EXPECT_EQ(host_.names, std::vector<std::string>{"29P"});
  EXPECT_FALSE(view_.enabled);
  EXPECT_EQ(view_.title, "Downloading...");
  dlg_.OnLookupFinished();
  EXPECT_TRUE(view_.enabled);
  EXPECT_EQ(view_.title, "Download");

  Download("C/2020 F3");
  Download("29P");  // moves to the top
  Download("29p");  // other case: a second entry
  EXPECT_EQ(testsupport::ReadBinaryFile(Path()), HistoryBytes({"29p", "29P", "C/2020 F3"}));
  EXPECT_EQ(view_.items, (std::vector<std::string>{"29p", "29P", "C/2020 F3"}));
  EXPECT_EQ(view_.text, "29p");

  std::vector<std::string> expected = {"29p", "29P", "C/2020 F3"};
  for (int i = 1; i <= 18; ++i) {
    const std::string name = "C/2024 A" + std::to_string(i);
    Download(name);
    expected.insert(expected.begin(), name);
  }
  ASSERT_EQ(expected.size(), 21u);
  expected.pop_back();  // the 21st name drops the oldest
  EXPECT_EQ(testsupport::ReadBinaryFile(Path()), HistoryBytes(expected));

  // A fresh window reads the file back.
  RecordingLookupView other;
  CCometLookupDlg reopened(&host_, &other);
  reopened.OnInitDialog();
  EXPECT_EQ(other.items, expected);
}

TEST_F(CometLookupDlgTest, EmptyNamesOtherVersionsAndAMissingLookupWindow) {
  testsupport::WriteBinaryFile(Path(), HistoryBytes({"1P"}));
  dlg_.OnInitDialog();
  Download("");
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify an object name");
  EXPECT_TRUE(view_.enabled);
  EXPECT_TRUE(host_.names.empty());
  EXPECT_EQ(testsupport::ReadBinaryFile(Path()), HistoryBytes({"1P"}));

  // Without a lookup window Download comes back at once rather than staying disabled.
  host_.windowOpens = false;
  Download("2P");
  EXPECT_TRUE(view_.enabled);
  EXPECT_EQ(view_.title, "Download");

  for (const std::string& bytes : {HistoryBytes({"1P"}, 0x1FFFF), HistoryBytes({"1P", "2P"}).substr(0, 1000)}) {
    testsupport::WriteBinaryFile(Path(), bytes);
    dlg_.LoadHistory();
    EXPECT_TRUE(dlg_.GetHistory().empty());
  }
}

}  // namespace
