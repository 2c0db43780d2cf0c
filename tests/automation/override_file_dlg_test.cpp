// The override-file template window's logic: the template of the current settings and saving.
#include "automation/override_file_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "automation/auto_run_dlg.h"
#include "automation/override_template.h"
#include "core/command_line_args.h"
#include "platform/main_thread.h"
#include "support/fits_bytes.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/test_paths.h"

namespace {

class RecordingView : public OverrideFileView {
 public:
  void SetOverrideText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

TEST(OverrideFileDlg, TemplateFollowsTheCurrentSettings) {
  platform::MarkMainThread();
  CAutoRunDlg autoRun;
  autoRun.GetSettings().sensitivityLevel = 72;
  autoRun.GetSettings().trackerFlags = 4;
  COverrideFileDlg dlg(&autoRun);
  RecordingView view;
  dlg.SetView(&view);
  dlg.FillTemplate();
  ASSERT_EQ(view.texts.size(), 2u);
  EXPECT_EQ(view.texts[0], "");
  EXPECT_NE(view.texts[1].find("\r\nSENSITIVITY_LEVEL=72\r\n"), std::string::npos);
  EXPECT_NE(view.texts[1].find("\r\nTRACKER_TYPE_SYNTHETIC=FALSE\r\nTRACKER_TYPE_FAST=TRUE\r\n"), std::string::npos);
}

TEST(OverrideFileDlg, SavedTextLoadsAsAnOverrideFile) {
  platform::MarkMainThread();
  testsupport::TempDir dir;
  testsupport::RecordingMessageBox alerts;
  testsupport::RecordingStatusSink status;
  CAutoRunDlg autoRun;
  autoRun.GetSettings().cropAmount = 44;
  COverrideFileDlg dlg(&autoRun);
  RecordingView view;
  dlg.SetView(&view);
  dlg.FillTemplate();
  const std::string path = (dir / "override.txt").string();
  ASSERT_TRUE(dlg.Save(path, view.texts.back()));
  EXPECT_EQ(testsupport::ReadBinaryFile(path), view.texts.back() + "\r\n");
  SetProcessArguments(std::vector<std::string>{});
  CAutoRunDlg reader;
  ASSERT_TRUE(reader.LoadOverrideFile((dir / "dataset").string()));
  EXPECT_EQ(reader.GetSettings().cropAmount, 44);
  EXPECT_EQ(alerts.Count(), 0u);

  EXPECT_FALSE(dlg.Save((dir / "missing" / "override.txt").string(), "x"));
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Unable to open file for writing");
}

}  // namespace
