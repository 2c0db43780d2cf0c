// The confidence progress window's logic: the bar and text, updates from a worker thread, and
// the cancel request that outlives the window.
#include "review/progress_compute_confidence_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/main_thread.h"

namespace {

class RecordingView : public ProgressComputeConfidenceView {
 public:
  void SetBarRange(int minimum, int maximum) override {
    this->minimum = minimum;
    this->maximum = maximum;
  }
  void SetBarValue(int value) override { this->value = value; }
  void SetProgressText(const std::string& text) override { this->text = text; }
  int minimum = -1, maximum = -1, value = -1;
  std::string text;
};

TEST(ProgressComputeConfidenceDlgTest, BarAndTextFollowTheTrackStarted) {
  platform::MarkMainThread();
  CProgressComputeConfidenceDlg dlg;
  RecordingView view;
  dlg.SetView(&view);
  dlg.InitProgress();
  EXPECT_EQ(view.minimum, 0);
  EXPECT_EQ(view.maximum, 100);
  EXPECT_EQ(view.value, 0);
  struct Case {
    int cur, num;
    const char* text;
    int value;
  } cases[] = {{1, 7, "Track 1/7", 0}, {7, 7, "Track 7/7", 6}, {12, 250, "Track 12/250", 11}};
  for (const Case& c : cases) {
    bool done = false;
    std::thread worker([&] {
      dlg.UpdateProgress(c.cur, c.num);
      done = true;  // UpdateProgress returned: the main thread has shown it
    });
    EXPECT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return view.text == c.text; }, 10));
    worker.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(view.maximum, c.num);
    EXPECT_EQ(view.value, c.value);
  }
}

TEST(ProgressComputeConfidenceDlgTest, CancelReachesTheRunsFlagWhichOutlivesTheWindow) {
  auto flag = std::make_shared<std::atomic<bool>>(false);
  {
    CProgressComputeConfidenceDlg dlg;
    EXPECT_FALSE(dlg.IsCancelRequested());
    dlg.AttachCancelFlag(flag);
    EXPECT_FALSE(flag->load());
    dlg.RequestCancel();
    EXPECT_TRUE(dlg.IsCancelRequested());
  }
  EXPECT_TRUE(flag->load());
  // A Cancel pressed before the run handed over its flag is passed on.
  auto late = std::make_shared<std::atomic<bool>>(false);
  CProgressComputeConfidenceDlg dlg;
  dlg.RequestCancel();
  dlg.AttachCancelFlag(late);
  EXPECT_TRUE(late->load());
}

}  // namespace
