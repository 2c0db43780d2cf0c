// The line fixer window logic: the controls from the stored settings, toggles, what Save, OK,
// Refresh and Load do to the file, and the viewer preview through the host.
#include "processing/line_fixer_dlg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/app_data_paths.h"
#include "core/window_controller_link.h"
#include "platform/main_thread.h"
#include "support/scoped_app_data.h"

namespace {

class FakeLineFixerWindow : public LineFixerView, public LineFixerHost, public WindowControllerLink {
 public:
  void ShowChecks(const LINE_FIXER_CHECKS& c) override { checks = c; }
  // at() throws for a field that was never set, so a dialog that reads a field before filling it
  // fails the test.
  std::string GetFieldText(LineFixerField field) const override { return fields.at(field); }
  void SetFieldText(LineFixerField field, const std::string& text) override { fields[field] = text; }
  void SetRefreshRevertEnabled(bool enabled) override { refreshRevertEnabled = enabled; }
  void ShowLineFixedInViewer() override {
    SETTINGS_LINE_FIXER s;
    // Reads the stored settings at the moment of the call, so fixedWithPasses tells what had been
    // saved by then. It stays -1 if the viewer is never asked.
    ReadLineFixerSettings(&s);
    fixedWithPasses = s.passes;
  }
  void RevertViewer() override { ++reverts; }
  void OrderFront() override {}
  void OrderOut() override {}
  void RequestClose() override { ++closes; }

  LINE_FIXER_CHECKS checks;
  std::map<LineFixerField, std::string> fields;
  // Starts as true so that finding it false after OnLoad proves the dialog disabled the buttons.
  bool refreshRevertEnabled = true;
  int fixedWithPasses = -1;
  int reverts = 0;
  int closes = 0;
};

class LineFixerDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    dlg_.SetWnd(&wnd_);
  }
  // Reads the store afresh on each call, so changes held only in the dialog do not show up.
  static SETTINGS_LINE_FIXER Stored() {
    SETTINGS_LINE_FIXER s;
    ReadLineFixerSettings(&s);
    return s;
  }

  // Members are built in this order and destroyed in reverse: the application data and the window
  // exist before the dialog and outlive it, which holds pointers to wnd_.
  testsupport::ScopedAppData appData_;
  FakeLineFixerWindow wnd_;
  CLineFixerDlg dlg_{&wnd_, &wnd_};
};

TEST_F(LineFixerDlgTest, OpensWithTheStoredSettingsAndSavesTheFields) {
  SETTINGS_LINE_FIXER s;
  InitLineFixerSettings(&s);
  s.horizontal = 1;
  s.passes = 4;
  s.aduOffset = 25;
  ASSERT_TRUE(SaveLineFixerSettings(s));
  dlg_.OnLoad();
  EXPECT_FALSE(wnd_.refreshRevertEnabled);
  EXPECT_TRUE(wnd_.checks.horizontal && wnd_.checks.vertical && wnd_.checks.firstOrder);
  EXPECT_EQ(wnd_.fields[LineFixerField::kNumPasses], "4");
  EXPECT_EQ(wnd_.fields[LineFixerField::kWindowSize], "50");
  EXPECT_EQ(wnd_.fields[LineFixerField::kADUOffset], "25");

  // A toggle changes the record at once but saves nothing by itself.
  dlg_.OnFirstOrder();
  dlg_.OnCompareMin();
  // The toggle has already cleared the dialog's own copy, but the store keeps 1 until OnSave.
  EXPECT_EQ(Stored().firstOrder, 1);
  wnd_.fields[LineFixerField::kWindowSize] = "30";
  dlg_.OnSave();
  EXPECT_EQ(Stored().firstOrder, 0);
  EXPECT_EQ(Stored().compareMin, 0);
  EXPECT_EQ(Stored().windowSize, 30);
  EXPECT_EQ(wnd_.closes, 0);

  // Load shows the defaults without saving; OK takes the fields and closes.
  dlg_.OnLoadDefaults();
  EXPECT_EQ(wnd_.fields[LineFixerField::kNumPasses], "1");
  EXPECT_FALSE(wnd_.checks.horizontal);
  // The window now shows defaults while the store still holds the 30 saved earlier.
  EXPECT_EQ(Stored().windowSize, 30);
  wnd_.fields[LineFixerField::kADUOffset] = "7";
  dlg_.OnOK();
  EXPECT_EQ(Stored().aduOffset, 7);
  // The stored 1 becomes 0 because OnOK saves the record that the defaults replaced, together with
  // the typed offset.
  EXPECT_EQ(Stored().horizontal, 0);
  EXPECT_EQ(wnd_.closes, 1);
}

TEST_F(LineFixerDlgTest, RefreshSavesBeforeTheViewerFixesItsImage) {
  dlg_.OnLoad();
  dlg_.EnableRefreshRevert(true);
  EXPECT_TRUE(wnd_.refreshRevertEnabled);
  wnd_.fields[LineFixerField::kNumPasses] = "3";
  dlg_.OnRefresh();
  // Had the viewer been called before the save, the fake would have read the default of 1 pass
  // instead of the typed 3.
  EXPECT_EQ(wnd_.fixedWithPasses, 3);
  dlg_.OnRevert();
  EXPECT_EQ(wnd_.reverts, 1);
  dlg_.OnCancel();
  EXPECT_EQ(wnd_.closes, 1);
}

TEST_F(LineFixerDlgTest, MakeUniqueWritesTheFlagAtOnce) {
  dlg_.OnLoad();
  EXPECT_FALSE(wnd_.checks.makeUnique);
  dlg_.OnMakeUnique();
  EXPECT_TRUE(wnd_.checks.makeUnique);
  // No OnSave comes in between: the flag is written by the toggle itself, and a second toggle
  // clears it again.
  EXPECT_EQ(ReadPerObservatoryFlag(kLineFixerSettingsFile), 1);
  dlg_.OnMakeUnique();
  EXPECT_EQ(ReadPerObservatoryFlag(kLineFixerSettingsFile), 0);
}

}  // namespace
