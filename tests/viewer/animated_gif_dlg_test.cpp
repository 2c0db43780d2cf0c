// The animated GIF window's logic with a stand-in window: the validation order and texts, the
// stored record, starting and stopping the recorder, the progress text, the end at the duration,
// and the error instead of the offer when no file was written.
#include "viewer/animated_gif_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "fake_gif_view.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"
#include "viewer/gif_recorder.h"

namespace {

using namespace testsupport;

// Keeps each control as a plain field: a test writes it as a user would type and reads back what
// the dialog has set.
class FakeGifWindow : public AnimatedGifWindow {
 public:
  // Null stands for a closed viewer. The recorder itself lives on, so a recording can be picked up
  // again once viewerOpen is true.
  GifRecorder* GetGifRecorder() override { return viewerOpen ? &recorder : nullptr; }
  std::string GetFilePathText() const override { return path; }
  void SetFilePathText(const std::string& text) override { path = text; }
  std::string GetDurationText() const override { return duration; }
  void SetDurationText(const std::string& text) override { duration = text; }
  void SetQualityItems(const std::vector<std::string>& list, int selected) override {
    items = list;
    quality = selected;
  }
  int GetQualityIndex() const override { return quality; }
  void SetProgress(const std::string& text, double maximum, double value) override {
    progressText = text;
    progressMax = maximum;
    progressValue = value;
  }
  void SetRecording(bool on) override { recording = on; }
  // An empty optional means that the file chooser was cancelled.
  std::optional<std::string> ChooseSavePath() override { return chosen; }
  void OpenFileForViewing(const std::string& file) override { opened.push_back(file); }

  bool viewerOpen = true;
  GifRecorder recorder;
  // "unset" here, and the -1 values below, are things the dialog does not set itself, so the test
  // of the defaults can tell that each control was really written.
  std::string path, duration, progressText = "unset";
  std::vector<std::string> items;
  int quality = -1;
  double progressMax = -1, progressValue = -1;
  bool recording = false;
  std::optional<std::string> chosen;
  std::vector<std::string> opened;
};

class AnimatedGifDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recorder reads its time from now_, so time passes only when a test moves it and no test
    // has to wait.
    window_.recorder.SetClock([this] { return now_; });
    window_.recorder.SetViewSource(&view_);
    dlg_.OnInitDialog();
  }
  std::string GifPath() const { return appData_.File("view.gif"); }
  // Refreshes every 10 ms for `ms`.
  void Record(double ms) {
    // Record(1000) captures 100 frames, at 0, 10 and so on up to 990 ms, and leaves the clock
    // exactly 1000 ms further on.
    for (double end = now_ + ms; now_ < end; now_ += 10) window_.recorder.CaptureFrame();
  }

  // Declared first, so it is in place before the dialog is built and goes away after it. In the
  // same way window_ comes before dlg_, which keeps a pointer to it.
  ScopedAppData appData_;
  RecordingMessageBox box_;
  FakeGifView view_;
  FakeGifWindow window_;
  CAnimatedGifDlg dlg_{&window_};
  double now_ = 1000;
};

TEST_F(AnimatedGifDlgTest, ControlsStartFromTheDefaults) {
  EXPECT_EQ(window_.items, (std::vector<std::string>{"High", "Medium", "Low"}));
  EXPECT_EQ(window_.quality, 0);
  EXPECT_EQ(window_.duration, "10");
  EXPECT_EQ(window_.path, "");
  EXPECT_EQ(window_.progressText, "");
  EXPECT_EQ(window_.progressMax, 1);
  EXPECT_EQ(window_.progressValue, 0);
}

TEST_F(AnimatedGifDlgTest, ValidationInOrder) {
  const char* kPath = "Please specify a path to save the .gif file.";
  const char* kDuration = "Please specify a duration, in seconds.";
  const char* kTooLong =
      "Duration must not exceed 30 seconds.\r\nPlease consider using a screen recording application for longer "
      "durations.";
  const char* kQuality = "Quality must be high, medium, or low.";
  struct Case {
    const char* path;
    const char* duration;
    int quality;
    const char* message;  // null: accepted
  };
  // The table holds c_str() pointers into this string, so it must stay alive and unchanged while
  // the cases run.
  const std::string gif = GifPath();
  // Several rows break more than one rule, and the message shows which is checked first: path,
  // then a usable duration, then the limit, then quality. So "31" with quality 5 is reported as
  // too long. 30 is the last duration accepted, and "7 s" is read as 7.
  const Case cases[] = {
      {"", "0", 7, kPath},  // the path before anything else
      {"", "abc", 0, kPath},
      {gif.c_str(), "0", 0, kDuration},
      {gif.c_str(), "abc", 0, kDuration},
      {gif.c_str(), "-4", 0, kDuration},
      {gif.c_str(), "31", 0, kTooLong},
      {gif.c_str(), "31", 5, kTooLong},
      {gif.c_str(), "12", 3, kQuality},
      {gif.c_str(), "30", 2, nullptr},
      {gif.c_str(), "7 s", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " | " + c.duration + " | " + std::to_string(c.quality));
    window_.path = c.path;
    window_.duration = c.duration;
    window_.quality = c.quality;
    // The box keeps the alerts of earlier cases, so each case looks at the growth and not at the
    // total.
    const size_t before = box_.Count();
    EXPECT_EQ(dlg_.ValidateInput(), c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(box_.Count(), before + 1);
      const MessageBoxRequest shown = box_.Alerts().back().request;
      EXPECT_EQ(shown.caption, "Error");
      EXPECT_EQ(shown.text, c.message);
      EXPECT_EQ(shown.style, MessageBoxStyle::kCritical);
    } else {
      EXPECT_EQ(box_.Count(), before);
    }
  }
  // The last accepted input is in the file: path, 7 s, "Medium", under the version word.
  const std::vector<uint8_t> file = ReadBytes(appData_.File("settings_animated_gif.dat"));
  // The body is 4096 bytes of path, two 32-bit numbers at 4096 and 4100 and 56 zero bytes from
  // 4104, which makes 4160, after the 4 bytes of the version.
  ASSERT_EQ(file.size(), 4u + 4160u);
  EXPECT_EQ(ReadLE<uint32_t>(file.data()), 0x1FFFFu);
  // Building the string stops at the first null, so this also checks that the stored path is
  // terminated.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 4)), gif);
  EXPECT_EQ(ReadLE<int32_t>(file.data() + 4 + 4096), 7);
  EXPECT_EQ(ReadLE<int32_t>(file.data() + 4 + 4100), 1);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 4 + 4104, file.end()), std::vector<uint8_t>(56, 0));

  // A new dialog shows them.
  FakeGifWindow again;
  // A new window and a new dialog share nothing with the first pair but the file. The duration
  // comes back as "7", because the number was stored and not the typed text.
  CAnimatedGifDlg reopened(&again);
  reopened.OnInitDialog();
  EXPECT_EQ(again.path, gif);
  EXPECT_EQ(again.duration, "7");
  EXPECT_EQ(again.quality, 1);
}

TEST_F(AnimatedGifDlgTest, AForeignOrShortFileLeavesTheDefaults) {
  struct Case {
    uint32_t version;
    size_t body;
  };
  // First a foreign version with the full length, then the right version with a body cut to 4100
  // bytes. The short one still holds path and duration but ends just before the quality.
  for (const Case c : {Case{0x20000, 4160}, Case{0x1FFFF, 4100}}) {
    SCOPED_TRACE(c.version);
    std::vector<uint8_t> file(4 + c.body, 0);
    WriteLE<uint32_t>(file.data(), c.version);
    file[4] = 'x';
    // In the short file these are the last four bytes. With the 'x' above they are values that
    // would show up in the window if part of a rejected file were used.
    WriteLE<int32_t>(file.data() + 4 + 4096, 25);
    WriteBytes(appData_.File("settings_animated_gif.dat"), file);
    FakeGifWindow window;
    CAnimatedGifDlg dlg(&window);
    dlg.OnInitDialog();
    EXPECT_EQ(window.path, "");
    EXPECT_EQ(window.duration, "10");
    EXPECT_EQ(window.quality, 0);
  }
}

TEST_F(AnimatedGifDlgTest, RecordsUntilTheDurationThenOffersTheFile) {
  window_.path = GifPath();
  window_.duration = "2";
  window_.quality = 2;
  // Queued before recording starts, because the question comes up inside the OnTimer call that
  // ends it.
  box_.QueueAnswers({0});  // "Yes": open it
  dlg_.OnStartStop();
  ASSERT_TRUE(window_.recorder.IsRecording());
  EXPECT_FALSE(dlg_.IsIdle());
  EXPECT_TRUE(window_.recording);
  EXPECT_EQ(window_.recorder.GetMaxDepth(), 1) << "Low";
  Record(1000);
  // The clock stands 1000 ms after the start, so this tick reports 1 of 2 seconds and the
  // recording goes on.
  dlg_.OnTimer();
  EXPECT_EQ(window_.progressText, "1/2 seconds");
  EXPECT_EQ(window_.progressMax, 2);
  EXPECT_EQ(window_.progressValue, 1);
  Record(1000);
  // Exactly 2000 ms have passed, and reaching the duration is enough. This one tick stops the
  // recorder, writes the file, clears the progress, asks the question and opens the file.
  dlg_.OnTimer();
  EXPECT_FALSE(window_.recorder.IsRecording());
  EXPECT_TRUE(dlg_.IsIdle());
  EXPECT_FALSE(window_.recording);
  EXPECT_EQ(window_.progressText, "");
  ASSERT_EQ(box_.Count(), 1u);
  EXPECT_EQ(box_.Alerts()[0].request.caption, "Save OK");
  EXPECT_EQ(box_.Alerts()[0].request.text, "File saved OK\r\nOpen it for viewing?");
  EXPECT_EQ(window_.opened, std::vector<std::string>{GifPath()});
  EXPECT_GT(std::filesystem::file_size(GifPath()), 33u);
}

TEST_F(AnimatedGifDlgTest, StopSavesAtOnceAndAFailedWriteIsReportedNotOffered) {
  window_.path = GifPath();
  window_.duration = "10";
  dlg_.OnStartStop();
  Record(1000);
  box_.QueueAnswers({1});  // "No"
  // The same handler starts and stops, depending on whether the dialog is idle. Here it stops
  // after 1 of 10 seconds, and what was recorded so far is saved.
  dlg_.OnStartStop();
  EXPECT_TRUE(dlg_.IsIdle());
  EXPECT_TRUE(std::filesystem::exists(GifPath()));
  ASSERT_EQ(box_.Count(), 1u);
  EXPECT_EQ(box_.Alerts()[0].request.caption, "Save OK");
  EXPECT_TRUE(window_.opened.empty());

  // A folder that does not exist: the error names the path, nothing is offered.
  const std::string missing = appData_.File("no such folder/view.gif");
  window_.path = missing;
  // Recording starts in spite of the missing folder; the failure comes up when Stop writes the
  // file.
  dlg_.OnStartStop();
  Record(500);
  dlg_.OnStartStop();
  // One alert more than before: the error takes the place of the "Save OK" question and does not
  // come on top of it.
  ASSERT_EQ(box_.Count(), 2u);
  EXPECT_EQ(box_.Alerts()[1].request.caption, "Error");
  EXPECT_EQ(box_.Alerts()[1].request.text, "The animated GIF could not be written to\r\n" + missing);
  EXPECT_TRUE(window_.opened.empty());
}

TEST_F(AnimatedGifDlgTest, WithoutAViewerNothingStartsOrStops) {
  window_.path = GifPath();
  window_.duration = "5";
  window_.viewerOpen = false;
  dlg_.OnStartStop();
  EXPECT_TRUE(dlg_.IsIdle());
  // A start without a viewer is passed over in silence, with no alert.
  EXPECT_EQ(box_.Count(), 0u);
  // Recording, then the viewer goes: the timer and Stop do nothing until it is back.
  window_.viewerOpen = true;
  dlg_.OnStartStop();
  ASSERT_FALSE(dlg_.IsIdle());
  window_.viewerOpen = false;
  // Goes 4 seconds past the duration of 5, so the tick below would end the recording if the viewer
  // were there.
  now_ += 9000;
  dlg_.OnTimer();
  dlg_.OnStartStop();
  EXPECT_FALSE(dlg_.IsIdle());
  EXPECT_FALSE(std::filesystem::exists(GifPath()));
  window_.viewerOpen = true;
  // The state was kept while the viewer was away, so the first tick after its return sees 9 of 5
  // seconds and finishes at once.
  dlg_.OnTimer();
  EXPECT_TRUE(dlg_.IsIdle()) << "the duration was reached";
  EXPECT_TRUE(std::filesystem::exists(GifPath()));
}

TEST_F(AnimatedGifDlgTest, BrowseTakesTheChosenPath) {
  window_.path = "old.gif";
  // `chosen` is still empty, so this is the cancelled case and the old path has to stay.
  dlg_.OnBrowse();
  EXPECT_EQ(window_.path, "old.gif") << "cancelled";
  window_.chosen = "/tmp/new.gif";
  dlg_.OnBrowse();
  EXPECT_EQ(window_.path, "/tmp/new.gif");
}

}  // namespace
