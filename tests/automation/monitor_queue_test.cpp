// The monitor queue over a temporary monitored folder with a settable clock and a launcher that
// records what it is asked: base names, which folders become datasets, readiness, the split by
// observation time, one launch at a time, Remove, the done marker, launch failures, and the
// settings records against bytes laid out by hand from their tables.
#include "automation/monitor_queue_dlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "automation/dataset_base_name.h"
#include "automation/monitor_queue_settings.h"
#include "automation/settings_monitor_queue_dlg.h"
#include "image/fits_file_info.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FitsValueCard;

// A cut falls before the first underscore that has exactly one character between it and the next
// underscore or the end of the name. For "M31_1_o" that is the underscore before "1", which leaves
// "M31". In "a__b" nothing stands between the two underscores, so the second one is cut and "a_"
// remains. "x_" has no character after its underscore and stays whole.
TEST(DatasetBaseName, CutsBeforeTheFirstOneCharacterSuffix) {
  const struct {
    const char* name;
    const char* base;
  } cases[] = {{"M31_A", "M31"},   {"field_2_o", "field"}, {"my_data", "my_data"}, {"a__b", "a_"},
               {"M31_1", "M31"},   {"M31_2", "M31"},       {"M31_1_o", "M31"},     {"run-0", "run-0"},
               {"_x", ""},         {"x_", "x_"},           {"", ""},               {"a_bc_d", "a_bc"}};
  for (const auto& c : cases) EXPECT_EQ(GetDatasetBaseName(c.name), c.base) << c.name;
}

// Starts nothing; hands out rising process ids and answers "running" until told otherwise.
class RecordingLauncher : public DatasetLauncher {
 public:
  // Kept outside the launcher because the queue takes ownership of the launcher through a
  // unique_ptr. The test holds the log and can go on reading and changing it through the shared
  // pointer.
  struct Log {
    std::vector<std::vector<std::string>> starts;
    std::set<int> ended;
    std::vector<int> released;
    std::string failWith;  // non-empty: Start fails with this reason
  };
  explicit RecordingLauncher(Log* log) : log_(log) {}
  int Start(const std::vector<std::string>& args, std::string* error) override {
    if (!log_->failWith.empty()) {
      *error = log_->failWith;
      return -1;
    }
    log_->starts.push_back(args);
    // The size is read after the push, so the first launch gets 1001 and the second 1002. Tests
    // rely on these numbers when they end a process or check a release.
    return 1000 + static_cast<int>(log_->starts.size());
  }
  // A pid counts as running until a test puts it into ended, so no launch finishes by itself,
  // however far the clock moves.
  bool IsRunning(int pid) override { return !log_->ended.count(pid); }
  void Release(int pid) override { log_->released.push_back(pid); }

 private:
  Log* log_;
};

// Stands in for the window: it supplies the path and the selected rows, and keeps the timer
// interval and cell texts for checks. The remaining calls do nothing.
class FakeQueueView : public MonitorQueueView {
 public:
  std::string path;
  std::vector<int> selected;
  // Keyed by row and column, holding the last text written to each cell. ReloadTable does not
  // clear it, so a text can outlive the row it was written for.
  std::map<std::pair<int, int>, std::string> cells;
  int timerMs = 0;
  std::string PathText() override { return path; }
  void SetPathEditable(bool) override {}
  void StartTimer(int intervalMs) override { timerMs = intervalMs; }
  void StopTimer() override { timerMs = 0; }
  void UpdateMenuCheckboxes() override {}
  void ReloadTable() override {}
  void SetCellText(int row, int column, const std::string& text) override { cells[{row, column}] = text; }
  std::vector<int> SelectedRows() override { return selected; }
};

// A header-only FITS file whose DATE-OBS lies `seconds` after 2026-03-01 00:00:00.
std::string FrameAt(int seconds) {
  char date[64];
  // Hours are not wrapped, so seconds must stay below 86400 for a valid date. For example, 7140
  // gives 01:59:00.
  std::snprintf(date, sizeof date, "'2026-03-01T%02d:%02d:%02d'", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return testsupport::FitsHeaderBytes({FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"),
                                       FitsValueCard("NAXIS", "0"), FitsValueCard("DATE-OBS", date)});
}

// Drives the queue without real time or real processes: the clock is now_, the timer is a direct
// call to OnTimer, and launches go to launches_. Only the monitored folder and the settings file
// are real.
class MonitorQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto queue = std::make_unique<CMonitorQueueDlg>(std::make_unique<RecordingLauncher>(&launches_), "/opt/norvex/Norvex");
    queue_ = std::move(queue);
    // The queue reads now_ through this on each call, so a change to now_ takes effect without
    // telling the queue.
    queue_->SetClock([this] { return now_; });
    queue_->SetView(&view_);
    view_.path = monitored_.str();
  }
  // Creating a folder that exists already is harmless, which lets AddFrames call this once per
  // frame.
  fs::path Folder(const std::string& name) {
    fs::create_directories(monitored_ / name);
    return monitored_ / name;
  }
  // The range is half open: 0 to 10 writes ten files, and a later call with 10 to 11 adds the
  // eleventh. Frame i is observed i seconds after the base time, so here name order and time order
  // agree.
  void AddFrames(const std::string& folder, int from, int to) {
    for (int i = from; i < to; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "img%03d.fits", i);
      testsupport::WriteBinaryFile(Folder(folder) / name, FrameAt(i));
    }
  }
  // The pointer is borrowed from the queue and is null when the folder has no entry. Use it at
  // once and do not keep it across a tick or a removal.
  const MONITOR_ENTRY* Entry(const std::string& folder) const {
    for (const auto& e : queue_->Entries())
      if (e->folderName == folder) return e.get();
    return nullptr;
  }
  std::string StateOf(const std::string& folder) const {
    const MONITOR_ENTRY* e = Entry(folder);
    // "(none)" is this helper's own text for a missing entry, not a state of the queue.
    return e ? e->stateText : "(none)";
  }
  // Ticks with the clock moved on by `seconds` before each tick.
  void Tick(int times = 1, int seconds = 0) {
    for (int i = 0; i < times; ++i) {
      // The clock moves first, so the tick already sees the new time. Tick(3, 2) therefore ends
      // six seconds later.
      now_ += seconds;
      queue_->OnTimer();
    }
  }
  // Ticks until nothing changes for a delay: the folder is counted, then found stable.
  void Settle() {
    Tick();
    // Ten seconds is twice the default delay of 5, so a folder that did not change since the tick
    // before is due now.
    Tick(1, 10);
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir monitored_;
  testsupport::RecordingMessageBox alerts_;
  RecordingLauncher::Log launches_;
  FakeQueueView view_;
  int64_t now_ = 1'800'000'000;
  // Declared last and so destroyed first: the log and the view, which the launcher and the queue
  // hold by pointer, must outlive it.
  std::unique_ptr<CMonitorQueueDlg> queue_;
};

TEST_F(MonitorQueueTest, FoldersPresentAtStartStayIgnoredAcrossStopAndStartAndBaseNamesAreTakenOnce) {
  Folder("old_set");
  queue_->StartMonitoring();
  ASSERT_TRUE(queue_->IsMonitoring());
  EXPECT_EQ(view_.timerMs, 250);
  // New folders are created only after the start and one tick, which keeps them apart from the
  // folders present at the start. The other tests follow the same order before adding their
  // datasets.
  Tick();
  EXPECT_EQ(StateOf("old_set"), "Ignore");
  EXPECT_TRUE(queue_->Rows().empty());

  Folder("M31_1");
  // M31_1 gets a tick of its own so that it holds the base name "M31" before its rivals appear.
  // Created together, the outcome could depend on the order in which the folders are listed.
  Tick();
  Folder("M31_2");
  Folder("M31_1_o");
  Tick();
  EXPECT_EQ(StateOf("M31_1"), "New");
  EXPECT_EQ(StateOf("M31_2"), "(none)") << "same base name as M31_1";
  EXPECT_EQ(StateOf("M31_1_o"), "(none)") << "the output folder of M31_1";
  ASSERT_EQ(queue_->Rows().size(), 1u);
  EXPECT_EQ(queue_->Rows()[0].Path, "M31_1");

  queue_->StopMonitoring();
  EXPECT_FALSE(queue_->IsMonitoring());
  // The second start treats what it finds as present from the beginning, so M31_1 turns from New
  // to Ignore and loses its row.
  queue_->StartMonitoring();
  Tick();
  for (const char* name : {"old_set", "M31_1", "M31_1_o"}) EXPECT_EQ(StateOf(name), "Ignore") << name;
  EXPECT_TRUE(queue_->Rows().empty());
  Folder("later");
  Tick();
  EXPECT_EQ(StateOf("later"), "New");
}

TEST_F(MonitorQueueTest, SmallDatasetWaitsUntilTheEleventhImageAndTheDelayHasPassedAgain) {
  queue_->StartMonitoring();
  Tick();
  AddFrames("small", 0, 10);
  Tick();
  EXPECT_EQ(Entry("small")->numImages, 10);
  // The extra parentheses keep the comma inside the braces from being read as a separator of macro
  // arguments.
  EXPECT_EQ((view_.cells[{0, kMonitorColumnNumImg}]), "10");
  // Thirty seconds pass, far beyond the delay, so only the image count can be holding the folder
  // back.
  Tick(3, 10);
  EXPECT_EQ(StateOf("small"), "New") << "10 images stay below ignoreCount 11";
  AddFrames("small", 10, 11);
  // The eleventh image is counted on this tick, and the delay starts again from here.
  Tick(1, 1);
  EXPECT_EQ(Entry("small")->numImages, 11);
  Tick(1, 4);
  EXPECT_EQ(StateOf("small"), "New") << "4 s after the eleventh image: the 5 s delay has not passed";
  // Exactly 5 s after the count changed is enough, so the comparison with the delay includes
  // equality. The launch follows within the same tick.
  Tick(1, 1);
  EXPECT_NE(StateOf("small"), "New");
  ASSERT_EQ(launches_.starts.size(), 1u);
  EXPECT_EQ(launches_.starts[0],
            (std::vector<std::string>{"/opt/norvex/Norvex", "1", monitored_.str() + "/small"}));
}

TEST_F(MonitorQueueTest, LargeDatasetIsSplitByObservationTimeNotByName) {
  queue_->GetSettings().splitLarge = true;
  queue_->StartMonitoring();
  Tick();
  // Names run 0..119 while the times run backwards in blocks, so name order is not time order.
  fs::create_directories(monitored_ / "big");
  // Since 7 and 120 have no common factor, each minute from 0 to 119 occurs once. img001 lies at
  // minute 7, img017 at 119 and img018 at 6, so a split by name would mix the parts.
  for (int i = 0; i < 120; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "img%03d.fits", i);
    testsupport::WriteBinaryFile(monitored_ / "big" / name, FrameAt(((i * 7) % 120) * 60));
  }
  testsupport::WriteBinaryFile(monitored_ / "big" / "notes.txt", "kept");
  Settle();
  EXPECT_EQ(StateOf("big"), "Removed");
  EXPECT_TRUE(queue_->Rows().empty());
  // With the default threshold of 100 and split size of 50, 120 images give two full parts and a
  // remainder of 20.
  const size_t sizes[] = {50, 50, 20};
  // Starts below zero so that the first part, which has no predecessor, passes the comparison.
  double lastOfPrevious = -1;
  for (int part = 0; part < 3; ++part) {
    const fs::path dir = monitored_ / ("big-" + std::to_string(part));
    std::vector<double> times;
    for (const auto& item : fs::directory_iterator(dir)) {
      double t = 0;
      // Also fails if a part holds anything without a readable observation time, such as the text
      // file.
      ASSERT_TRUE(ReadFITSObsTime(item.path().string(), &t));
      times.push_back(t);
    }
    ASSERT_EQ(times.size(), sizes[part]) << dir;
    EXPECT_GT(*std::min_element(times.begin(), times.end()), lastOfPrevious) << "parts follow each other in time";
    lastOfPrevious = *std::max_element(times.begin(), times.end());
  }
  EXPECT_FALSE(fs::exists(monitored_ / "big-3"));
  // The entry is gone from the queue, but the source folder stays on disk with the file that is
  // not an image.
  EXPECT_TRUE(fs::exists(monitored_ / "big" / "notes.txt"));

  // The parts are picked up as ordinary new folders. Their suffix follows a hyphen, which the base
  // name rule does not cut, so the three do not collide.
  Tick();
  for (int part = 0; part < 3; ++part) EXPECT_EQ(StateOf("big-" + std::to_string(part)), "New");
  ASSERT_EQ(queue_->Rows().size(), 3u);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(queue_->Rows()[row].Num, row);
}

TEST_F(MonitorQueueTest, SplitSizeOutsideOneToThresholdReadFromTheFileNeverSplits) {
  for (int size : {0, 150, -3}) {
    SETTINGS_MONITOR_QUEUE settings = DefaultMonitorQueueSettings();
    settings.splitLarge = true;
    settings.splitSize = size;
    ASSERT_TRUE(SaveMonitorQueueSettings(settings));
    // Loading straight into the queue's settings goes around the check in the settings dialog, so
    // the queue itself has to cope with the bad size.
    ASSERT_TRUE(LoadMonitorQueueSettings(&queue_->GetSettings()));
    queue_->StartMonitoring();
    Tick();
    // Gives set10, set160 and set7: a different name for each pass, without a minus sign.
    const std::string name = "set" + std::to_string(size + 10);
    // 120 images exceed the threshold of 100, which leaves the split size as the only reason not
    // to split.
    AddFrames(name, 0, 120);
    Settle();
    // The exact state is left open, because a launch from an earlier pass still counts as running
    // and can keep this one waiting.
    EXPECT_NE(StateOf(name), "New") << size;
    EXPECT_NE(StateOf(name), "Removed") << size;
    EXPECT_FALSE(fs::exists(monitored_ / (name + "-0"))) << size;
  }
}

TEST_F(MonitorQueueTest, OneLaunchAtATimeAndRemoveOnProcessingLetsTheNextStart) {
  queue_->GetSettings().runMode = 1;
  queue_->GetSettings().runInBackground = true;
  std::strcpy(queue_->GetSettings().luaScriptPath, "/s/probe.lua");
  queue_->StartMonitoring();
  Tick();
  AddFrames("alpha", 0, 12);
  AddFrames("beta", 0, 12);
  // Both folders become due on the same tick, yet only one may launch. The other has to stop at
  // Ready.
  Settle();
  EXPECT_EQ(StateOf("alpha"), "Processing");
  EXPECT_EQ(StateOf("beta"), "Ready");
  ASSERT_EQ(launches_.starts.size(), 1u);
  // With runMode 1 and runInBackground set, the script path comes before the dataset folder, which
  // stays the last argument.
  EXPECT_EQ(launches_.starts[0], (std::vector<std::string>{"/opt/norvex/Norvex", "17", "1", "/s/probe.lua",
                                                           monitored_.str() + "/alpha"}));
  Tick(3, 1);
  EXPECT_EQ(launches_.starts.size(), 1u) << "beta waits while alpha runs";

  view_.selected = {0};
  queue_->RemoveSelectedEntries();
  EXPECT_EQ(StateOf("alpha"), "Removed");
  EXPECT_EQ(launches_.released, std::vector<int>{1001}) << "the dropped process is still reaped";
  ASSERT_EQ(queue_->Rows().size(), 1u);
  EXPECT_EQ(queue_->Rows()[0].Path, "beta");
  EXPECT_EQ(queue_->Rows()[0].Num, 0);
  // The row is kept in two places, the table row's Num and the entry's own row. Both must follow
  // when a row above is removed, or later cell updates would go to the wrong line.
  EXPECT_EQ(Entry("beta")->row, 0);
  Tick();
  EXPECT_EQ(StateOf("beta"), "Processing");
  ASSERT_EQ(launches_.starts.size(), 2u);

  // A run that ends without a marker completes by its process's end, with nothing left to reap.
  launches_.ended.insert(1002);
  Tick();
  EXPECT_EQ(StateOf("beta"), "Completed");
  // Still only the release of alpha: Release is for processes dropped while running, not for one
  // seen to have ended.
  EXPECT_EQ(launches_.released.size(), 1u);
}

TEST_F(MonitorQueueTest, AStaleDoneFileDoesNotCompleteARunningLaunchButAFreshOneDoes) {
  queue_->StartMonitoring();
  Tick();
  AddFrames("M42", 0, 12);
  Settle();
  ASSERT_EQ(StateOf("M42"), "Processing");
  // The output folder holds the marker of an earlier run, written an hour before this launch.
  const fs::path done = Folder("M42_o") / "done.txt";
  testsupport::WriteBinaryFile(done, "Autorun complete.\r\n");
  const struct utimbuf old = {static_cast<time_t>(now_ - 3600), static_cast<time_t>(now_ - 3600)};
  // Writing the file stamps it with the real time, which has no relation to now_, so the time is
  // set by hand against the test clock.
  ASSERT_EQ(utime(done.c_str(), &old), 0);
  Tick(3, 2);
  EXPECT_EQ(StateOf("M42"), "Processing") << "the old marker says nothing about this run";
  // M42_o shares the base name "M42" with the running dataset, so it gets no entry of its own.
  EXPECT_EQ(StateOf("M42_o"), "(none)");

  const struct utimbuf fresh = {static_cast<time_t>(now_ + 1), static_cast<time_t>(now_ + 1)};
  ASSERT_EQ(utime(done.c_str(), &fresh), 0);
  Tick();
  EXPECT_EQ(StateOf("M42"), "Completed") << "a marker written after the launch completes the run";
  // The launcher still reports 1001 as running, so completion by marker has to hand the process to
  // Release.
  EXPECT_EQ(launches_.released, std::vector<int>{1001}) << "the still running instance is reaped later";
}

TEST_F(MonitorQueueTest, ALaunchThatCannotStartStopsTheQueueAndTheEntryStaysReady) {
  queue_ = std::make_unique<CMonitorQueueDlg>(std::make_unique<ChildDatasetLauncher>(),
                                              (monitored_ / "missing" / "Norvex").string());
  // The clock and view set in SetUp went to the queue just replaced, so the new one needs both
  // again.
  queue_->SetClock([this] { return now_; });
  queue_->SetView(&view_);
  queue_->StartMonitoring();
  Tick();
  AddFrames("set", 0, 12);
  Settle();
  EXPECT_EQ(StateOf("set"), "Ready");
  EXPECT_FALSE(queue_->IsMonitoring());
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Error");
  // A result of 0 from rfind with start 0 means the text begins with the prefix. The next check
  // asks only that some reason follows it, leaving the wording open.
  EXPECT_EQ(alerts_.Alerts()[0].request.text.rfind("NSTask launch exception: ", 0), 0u) << alerts_.LastAlert();
  EXPECT_GT(alerts_.Alerts()[0].request.text.size(), std::string("NSTask launch exception: ").size());
}

TEST_F(MonitorQueueTest, StartIsRefusedWithoutAPath) {
  view_.path.clear();
  queue_->StartMonitoring();
  EXPECT_FALSE(queue_->IsMonitoring());
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify a path");
  // A refused start must return before it writes a settings file.
  EXPECT_FALSE(fs::exists(MonitorQueueSettingsPath()));
}

TEST(ChildDatasetLauncher, TellsARunningChildFromAnEndedOne) {
  ChildDatasetLauncher launcher;
  std::string error;
  const int pid = launcher.Start({"/bin/sh", "-c", "sleep 0.3"}, &error);
  ASSERT_GT(pid, 0) << error;
  EXPECT_TRUE(launcher.IsRunning(pid));
  // Polls for at most 100 times 20 ms, about two seconds, and stops as soon as the child has
  // ended.
  for (int i = 0; i < 100 && launcher.IsRunning(pid); ++i) usleep(20'000);
  // Asks once more after the loop may have seen the end already, so the answer has to stay false
  // on repeated calls.
  EXPECT_FALSE(launcher.IsRunning(pid));
}

// The settings file of the defaults, laid out by hand from the record's table.
std::string DefaultMonitorQueueFile() {
  // Four bytes of version come first, then the 8280 byte record, hence the "4 +" in front of each
  // record offset. Bytes not set below stay zero, and the comparison covers them too.
  std::vector<uint8_t> bytes(4 + 8280, 0);
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x20006);
  bytes[4 + 8192] = 1;
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 8200, 11);
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 8204, 100);
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 8208, 50);
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 8212, 5);
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 8216, 250);
  return std::string(bytes.begin(), bytes.end());
}

TEST(MonitorQueueSettings, WritesTheTableLayoutReadsItBackAndConvertsTheEarlierLayout) {
  testsupport::ScopedAppData appData;
  ASSERT_TRUE(SaveMonitorQueueSettings(DefaultMonitorQueueSettings()));
  EXPECT_EQ(testsupport::ReadBinaryFile(MonitorQueueSettingsPath()), DefaultMonitorQueueFile());

  std::string file = DefaultMonitorQueueFile();
  // Copies the 14 characters without a terminator; the zero fill behind them ends the string. The
  // other paths patched in here work the same way.
  std::memcpy(&file[4], "/data/incoming", 14);
  std::memcpy(&file[4 + 4096], "/s/run.lua", 10);
  file[4 + 8193] = 1;
  file[4 + 8256] = 1;
  const int32_t mode = 1, size = 30;
  std::memcpy(&file[4 + 8196], &mode, 4);
  std::memcpy(&file[4 + 8208], &size, 4);
  testsupport::WriteBinaryFile(MonitorQueueSettingsPath(), file);
  SETTINGS_MONITOR_QUEUE read;
  ASSERT_TRUE(LoadMonitorQueueSettings(&read));
  EXPECT_STREQ(read.folderPath, "/data/incoming");
  EXPECT_STREQ(read.luaScriptPath, "/s/run.lua");
  EXPECT_TRUE(read.splitLarge);
  EXPECT_TRUE(read.runInBackground);
  EXPECT_EQ(read.runMode, 1);
  EXPECT_EQ(read.splitSize, 30);

  // 0x20005: the folder, the two flags at 4096, five int32 from 4100, 56 unused bytes.
  std::vector<uint8_t> old(4 + 4176, 0);
  testsupport::PutBytesAt<uint32_t>(old, 0, 0x20005);
  std::memcpy(&old[4], "/old/watch", 10);
  old[4 + 4096] = 0;
  old[4 + 4097] = 1;
  const int32_t values[] = {7, 80, 40, 9, 500};
  // The values land at 4100, 4104, 4108, 4112 and 4116, so the unused bytes begin at 4120 and
  // reach the record's end at 4176.
  for (int i = 0; i < 5; ++i) testsupport::PutBytesAt<int32_t>(old, 4 + 4100 + 4 * i, values[i]);
  // A pattern other than zero exposes a conversion that copies these bytes into fields the earlier
  // layout did not have.
  std::memset(&old[4 + 4120], 0xAB, 56);
  testsupport::WriteBytes(MonitorQueueSettingsPath(), old);
  // read still holds runMode 1, a script path and the background flag from the previous load, so
  // the conversion must reset them instead of leaving them alone.
  ASSERT_TRUE(LoadMonitorQueueSettings(&read));
  EXPECT_STREQ(read.folderPath, "/old/watch");
  EXPECT_FALSE(read.ignoreSmall);
  EXPECT_TRUE(read.splitLarge);
  EXPECT_EQ(read.ignoreCount, 7);
  EXPECT_EQ(read.splitThreshold, 80);
  EXPECT_EQ(read.splitSize, 40);
  EXPECT_EQ(read.delaySeconds, 9);
  EXPECT_EQ(read.timerIntervalMs, 500);
  EXPECT_EQ(read.runMode, 0);
  EXPECT_STREQ(read.luaScriptPath, "");
  EXPECT_FALSE(read.runInBackground);

  // A short file and an unknown version keep the defaults.
  old.resize(4 + 4000);
  testsupport::WriteBytes(MonitorQueueSettingsPath(), old);
  EXPECT_FALSE(LoadMonitorQueueSettings(&read));
  // The failed load replaced the 7 read before with the default 11, so the caller gets defaults
  // and not leftovers.
  EXPECT_EQ(read.ignoreCount, 11);
  file[0] = 0x07;
  testsupport::WriteBinaryFile(MonitorQueueSettingsPath(), file);
  // The rest of this file is well formed and carries "/data/incoming"; the empty path below shows
  // that nothing was taken from it.
  EXPECT_FALSE(LoadMonitorQueueSettings(&read));
  EXPECT_STREQ(read.folderPath, "");
}

TEST(SettingsMonitorQueueDlg, RefusesASplitSizeOutsideOneToThresholdAndAppliesAGoodOneToTheQueue) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  CSettingsMonitorQueueDlg dlg;
  dlg.Load();
  dlg.OnChkSplit();
  // One size below the range, one above the threshold of 100 given beside it, and one that is not
  // a number.
  for (const char* size : {"0", "150", "x"}) {
    EXPECT_FALSE(dlg.OnOK({"5", "11", "100", size, ""}, nullptr)) << size;
    EXPECT_EQ(alerts.LastAlert(), std::string("Error: ") + kMonitorSplitSizeError);
    EXPECT_FALSE(std::filesystem::exists(MonitorQueueSettingsPath())) << size;
  }
  CMonitorQueueDlg queue(std::make_unique<ChildDatasetLauncher>(), "norvex");
  std::strcpy(queue.GetSettings().folderPath, "/watch/here");
  // A split size equal to the threshold is accepted, so the upper bound is inclusive.
  ASSERT_TRUE(dlg.OnOK({"3", "4", "100", "100", "/s/x.lua"}, &queue));
  EXPECT_EQ(queue.GetSettings().splitSize, 100);
  EXPECT_EQ(queue.GetSettings().delaySeconds, 3);
  EXPECT_STREQ(queue.GetSettings().luaScriptPath, "/s/x.lua");
  SETTINGS_MONITOR_QUEUE saved;
  ASSERT_TRUE(LoadMonitorQueueSettings(&saved));
  // The folder was set only in the queue, never in the dialog, so saving must keep the queue's
  // path and not overwrite it with the dialog's.
  EXPECT_STREQ(saved.folderPath, "/watch/here");
  EXPECT_EQ(saved.ignoreCount, 4);
}

}  // namespace
