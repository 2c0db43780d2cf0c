/*
 * Drives two progress dialogs through fake views that record the last range, value and text pushed
 * to them. Each test attaches its view before Init, because Init already writes the starting state
 * that the first checks read. After that every call on the dialog is followed by a look at the
 * recorded fields or at the abort flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/progress_generic_dlg.h"
#include "core/progress_residuals_dlg.h"
#include "platform/main_thread.h"

namespace {

struct Bar {
  // The range and value start at -1, so a 0 seen after Init was written by the dialog.
  int minimum = -1, maximum = -1, value = -1;
  std::string text;
};

class GenericView : public ProgressGenericView, public Bar {
 public:
  void SetBarRange(int lo, int hi) override { minimum = lo, maximum = hi; }
  void SetBarValue(int v) override { value = v; }
  void SetProgressText(const std::string& t) override { text = t; }
  void SetTitle(const std::string& t) override { title = t; }
  std::string title;
};

class ResidualsView : public ProgressResidualsView, public Bar {
 public:
  void SetBarRange(int lo, int hi) override { minimum = lo, maximum = hi; }
  void SetBarValue(int v) override { value = v; }
  void SetProgressText(const std::string& t) override { text = t; }
  void SetAbortingVisible(bool visible) override { aborting = visible; }
  // Starts as true so that the false expected after Init proves that the dialog hid the aborting
  // notice.
  bool aborting = true;
};

class ProgressDlgsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
};

TEST_F(ProgressDlgsTest, GenericWindowStartsAtZeroOfHundredAndNeverMovesBackOnRaise) {
  GenericView view;
  CProgressGenericDlg dlg;
  dlg.SetView(&view);
  dlg.Init();
  EXPECT_EQ(view.minimum, 0);
  EXPECT_EQ(view.maximum, 100);
  EXPECT_EQ(view.value, 0);
  EXPECT_FALSE(dlg.IsAbortRequested());

  dlg.SetMax(40);
  dlg.SetPos(12);
  EXPECT_EQ(view.text, "12/40");
  // 7 lies below the current 12, so neither bar nor text moves; the later raise to 30 does take
  // effect.
  dlg.RaisePos(7);
  EXPECT_EQ(view.value, 12);
  EXPECT_EQ(view.text, "12/40");
  dlg.RaisePos(30);
  EXPECT_EQ(view.text, "30/40");
  // Changing the minimum must leave the maximum of 40 from SetMax in place.
  dlg.SetMin(5);
  EXPECT_EQ(view.minimum, 5);
  EXPECT_EQ(view.maximum, 40);
  dlg.SetAbort(true);
  EXPECT_TRUE(dlg.IsAbortRequested());
}

TEST_F(ProgressDlgsTest, ResidualsCountShowsTheNextIndexAndClampsTheBar) {
  ResidualsView view;
  CProgressResidualsDlg dlg;
  dlg.SetView(&view);
  dlg.Init();
  EXPECT_EQ(view.maximum, 1);
  EXPECT_FALSE(view.aborting);
  struct Case {
    int index, count, value;
    const char* text;
  };
  // The bar value is the index limited to the count, and the text shows that limited value plus
  // one. Index 12 of 10 gives value 10 and text "11/10"; index 9 gives "10/10".
  for (const Case& c : {Case{0, 10, 0, "1/10"}, Case{12, 10, 10, "11/10"}, Case{9, 10, 9, "10/10"}}) {
    dlg.SetProgress(c.index, c.count);
    EXPECT_EQ(view.maximum, c.count);
    EXPECT_EQ(view.value, c.value) << c.index;
    EXPECT_EQ(view.text, c.text) << c.index;
  }
  dlg.OnCancel();
  EXPECT_TRUE(dlg.IsAbortRequested());
  EXPECT_TRUE(view.aborting);
}

}  // namespace
