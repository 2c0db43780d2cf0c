// The drizzle settings window's logic: OK saves, then starts the run of a non-empty image list,
// tells the user when the list is empty, and never starts a run when opened for the settings only.
#include "processing/drizzle_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/main_thread.h"
#include "processing/drizzle_dlg_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

class FakeDrizzleDlgHost : public DrizzleDlgHost {
 public:
  int GetImageListCount() override { return listed; }
  void StartDrizzle() override { ++started; }
  int listed = 0;
  int started = 0;
};

TEST(DrizzleDlg, OkSavesAndStartsOnlyWhatTheListAndModeAllow) {
  platform::MarkMainThread();
  const struct {
    bool settingsOnly;
    int listed;
    int started;
    bool box;
  } cases[] = {{false, 3, 1, false}, {false, 0, 0, true}, {true, 3, 0, false}, {true, 0, 0, false}};
  for (const auto& c : cases) {
    testsupport::ScopedAppData appData;
    testsupport::RecordingMessageBox boxes;
    FakeDrizzleDlgHost host;
    host.listed = c.listed;
    CDrizzleDlg dlg(&host);
    dlg.OnInitDialog();
    dlg.SetSettingsOnly(c.settingsOnly);
    dlg.OnScaleChanged(1);
    dlg.OnOutputChanged(1);
    EXPECT_EQ(dlg.OnOK(), CDrizzleDlg::Outcome::kClose);
    EXPECT_EQ(host.started, c.started) << c.settingsOnly << " " << c.listed;
    ASSERT_EQ(boxes.Count(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(boxes.Alerts()[0].request.caption, "Info");
      EXPECT_EQ(boxes.Alerts()[0].request.text,
                "Settings saved OK\r\nIf you were intending to perform drizzle, please add at least one image to the "
                "image list.");
      EXPECT_EQ(boxes.Alerts()[0].request.style, MessageBoxStyle::kInfo);
    }
    SETTINGS_DRIZZLE stored;
    ASSERT_TRUE(ReadDrizzleSettings(&stored)) << "OK always saves";
    EXPECT_EQ(stored.scale, 2);
    EXPECT_EQ(stored.output, kDrizzleOutputCombineAll);
  }
}

}  // namespace
