// The download window's logic: the recent names and their file, OK and the download's end.
#include "orbits/download_obs_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/little_endian.h"
#include "core/message_codes.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Keeps the last value the dialog set. The test also writes text directly, in place of a user
// typing. The starting values of radios and okEnabled differ from what the tests expect later, so
// a call that never came is noticed.
class FakeView : public DownloadObsView {
 public:
  void SetRecentNames(const std::vector<std::string>& n) override { names = n; }
  void SetNameText(const std::string& n) override { text = n; }
  std::string GetNameText() const override { return text; }
  void SetSourceRadios(int32_t s) override { radios = s; }
  void SetOkButton(bool e, const std::string& t) override {
    okEnabled = e;
    okTitle = t;
  }
  std::vector<std::string> names;
  std::string text;
  int32_t radios = -1;
  bool okEnabled = true;
  std::string okTitle;
};

// Notes each download as one line of text, such as "obj7 neocp follow tag 0". Beginning a download
// does not set running; a test sets it by hand.
class FakeHost : public DownloadObsHost {
 public:
  bool IsDownloadRunning() override { return running; }
  void BeginDownload(const std::string& name, CWnd*, int64_t tag, bool neocp, bool follow) override {
    started.push_back(name + (neocp ? " neocp" : " regular") + (follow ? " follow" : "") + " tag " +
                      std::to_string(tag));
  }
  void ShowDownloadedObservations(int64_t kind) override { shown.push_back(kind); }
  bool running = false;
  std::vector<std::string> started;
  std::vector<int64_t> shown;
};

// The file's bytes laid out by hand: version, count, then 260-byte entries.
std::string ConfBytes(uint32_t version, uint32_t count, const std::vector<std::pair<std::string, int32_t>>& entries) {
  // The size follows the entries and not count, so a file can claim more than it holds. An entry
  // is 256 bytes of zero-filled name and a 4-byte source; two entries make 8 + 520 = 528 bytes.
  std::string bytes(8 + 260 * entries.size(), '\0');
  WriteLE<uint32_t>(reinterpret_cast<uint8_t*>(bytes.data()), version);
  WriteLE<uint32_t>(reinterpret_cast<uint8_t*>(bytes.data()) + 4, count);
  for (size_t i = 0; i < entries.size(); ++i) {
    std::memcpy(bytes.data() + 8 + 260 * i, entries[i].first.data(), entries[i].first.size());
    WriteLE<int32_t>(reinterpret_cast<uint8_t*>(bytes.data()) + 8 + 260 * i + 256, entries[i].second);
  }
  return bytes;
}

TEST(DownloadObsList, FileIsReadOnlyWithItsVersionAndWithinItsSize) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File(kDownloadObsConfFile);
  DownloadObsEntries list;
  testsupport::WriteBinaryFile(path, ConfBytes(0x20000, 2, {{"433", 1}, {"K16S99K", 0}}));
  ASSERT_TRUE(ReadDownloadObsList(path, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[1]->name, "K16S99K");
  EXPECT_EQ(list[0]->source, 1);
  // A count far beyond the file's entries reads what is there.
  testsupport::WriteBinaryFile(path, ConfBytes(0x20000, 0x7FFFFFFF, {{"433", 1}}));
  ASSERT_TRUE(ReadDownloadObsList(path, list));
  // The list held two entries before this read, so 1 also shows that reading replaces the list and
  // does not append.
  EXPECT_EQ(list.size(), 1u);
  testsupport::WriteBinaryFile(path, ConfBytes(0x1FFFF, 1, {{"433", 1}}));
  // Another version word refuses the file and leaves the list empty, without the entry of the read
  // before.
  EXPECT_FALSE(ReadDownloadObsList(path, list));
  EXPECT_TRUE(list.empty());
  // Written back byte for byte.
  RememberDownloadObsName(list, "433", 1);
  RememberDownloadObsName(list, "K16S99K", 0);
  ASSERT_TRUE(WriteDownloadObsList(path, list));
  EXPECT_EQ(testsupport::ReadBinaryFile(path), ConfBytes(0x20000, 2, {{"K16S99K", 0}, {"433", 1}}));
}

TEST(DownloadObsDlg, OkMovesAKnownNameToTheFrontAndKeepsTwenty) {
  testsupport::ScopedAppData appData;
  std::vector<std::pair<std::string, int32_t>> entries;
  // The sources alternate: even numbers have 0, odd numbers 1.
  for (int i = 0; i < 20; ++i) entries.emplace_back("obj" + std::to_string(i), i % 2);
  testsupport::WriteBinaryFile(appData.File(kDownloadObsConfFile), ConfBytes(0x20000, 20, entries));
  FakeView view;
  FakeHost host;
  CDownloadObsDlg dlg(host, view);
  dlg.OnInitDialog();
  // Opening the window fills the list from the file and takes name and source from its first
  // entry.
  EXPECT_EQ(view.names.size(), 20u);
  EXPECT_EQ(view.text, "obj0");
  EXPECT_EQ(view.radios, 0);

  // The fake does not link its list to its text, so the test sets both as a choice of the eighth
  // name would.
  view.text = "obj7";
  dlg.OnNameChosen(7);
  EXPECT_EQ(dlg.GetSource(), 1) << "the entry's source";
  // Chosen after the name, so it overrides the entry's own source of 1 and is what OK stores.
  dlg.OnSourceChosen(kDownloadSourceNEOCP);
  dlg.OnOK();
  EXPECT_EQ(host.started, std::vector<std::string>{"obj7 neocp follow tag 0"});
  EXPECT_FALSE(view.okEnabled);
  EXPECT_EQ(view.okTitle, "Downloading...");
  DownloadObsEntries stored;
  // The file is read back at once: OK itself writes the list, with no wait for the download's end.
  ASSERT_TRUE(ReadDownloadObsList(appData.File(kDownloadObsConfFile), stored));
  ASSERT_EQ(stored.size(), 20u);
  EXPECT_STREQ(stored[0]->name, "obj7");
  EXPECT_EQ(stored[0]->source, 0);
  // obj7 left place 7 for place 0, so obj0 to obj6 each move down by one, while obj8 and those
  // after it stay.
  EXPECT_STREQ(stored[7]->name, "obj6");

  view.text = "new one";
  dlg.OnSourceChosen(kDownloadSourceObsDatabase);
  // The fake host still reports no running download, so this second OK begins one too.
  dlg.OnOK();
  ASSERT_TRUE(ReadDownloadObsList(appData.File(kDownloadObsConfFile), stored));
  ASSERT_EQ(stored.size(), 20u) << "never more than twenty";
  EXPECT_STREQ(stored[0]->name, "new one");
  // The list ended in obj18, obj19 before this OK. The new name in front pushes obj19 out and
  // obj18 becomes the last of the twenty.
  EXPECT_STREQ(stored[19]->name, "obj18") << "the oldest dropped";
  EXPECT_EQ(host.started.back(), "new one regular follow tag 0");
}

TEST(DownloadObsDlg, ButtonFollowsAnyDownloadAndTheEndIsShown) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  FakeView view;
  FakeHost host;
  CDownloadObsDlg dlg(host, view);
  dlg.OnInitDialog();
  host.running = true;  // started from another window
  // The button follows the host's answer at the moment of the call, so a download this window did
  // not begin disables it too.
  dlg.UpdateOkButton();
  EXPECT_FALSE(view.okEnabled);
  EXPECT_EQ(view.okTitle, "Downloading...");
  host.running = false;
  dlg.UpdateOkButton();
  EXPECT_TRUE(view.okEnabled);
  EXPECT_EQ(view.okTitle, "OK");

  // An empty name is answered with an alert, and no download begins.
  view.text = "";
  dlg.OnOK();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Please specify an object name");
  EXPECT_TRUE(host.started.empty());

  // A first parameter of 1 reports success and has the observations shown; 0 reports failure,
  // which gives an alert and shows nothing more.
  dlg.HandleMessage(MSG_OBS_DOWNLOADED, 1, 0);
  EXPECT_EQ(host.shown, std::vector<int64_t>{0});
  dlg.HandleMessage(MSG_OBS_DOWNLOADED, 0, 0);
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(alerts.Alerts()[1].request.caption, "Error");
  EXPECT_EQ(alerts.Alerts()[1].request.text, "Download failed");
  EXPECT_EQ(host.shown.size(), 1u);
}

}  // namespace
