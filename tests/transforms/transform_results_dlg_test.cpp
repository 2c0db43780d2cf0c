// The transform-results window's logic through a recording view: nothing shown without a results
// file, the saved copy byte for byte, the question after saving and the refused target.
#include "transforms/transform_results_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

class RecordingResultsView : public TransformResultsView {
 public:
  std::string GetOutputText() const override { return text; }
  void SetOutputText(const std::string& t) override {
    text = t;
    ++sets;
  }
  std::optional<std::string> ChooseSavePath() override { return savePath; }
  void OpenFileInTextEdit(const std::string& path) override { opened.push_back(path); }
  std::string text;
  int sets = 0;
  std::optional<std::string> savePath;
  std::vector<std::string> opened;
};

class TransformResultsDlgTest : public ::testing::Test {
 protected:
  TransformResultsDlgTest() : appData_("NORVEX_APPDATA", dir_.str()) { platform::MarkMainThread(); }
  testsupport::TempDir dir_;
  testsupport::ScopedEnv appData_;
  RecordingResultsView view_;
  CTransformResultsDlg dlg_{&view_};
  testsupport::RecordingMessageBox alerts_;
};

// Composed lines end in CR LF; a copied header line keeps its own LF.
const std::string kResults =
    "#TYPE=EXTENDED\r\n#OBSCODE=XYZ\n#SOFTWARE=Norvex\r\n#Tb_bv=0.0500\r\nSS CYG,2460000.5,12.345,0.010,B,YES\r\n";

TEST_F(TransformResultsDlgTest, NothingIsShownBeforeAnyRun) {
  dlg_.LoadResults();
  EXPECT_EQ(view_.sets, 0);
  EXPECT_EQ(view_.text, "");
}

TEST_F(TransformResultsDlgTest, TheSavedCopyEqualsTheResultsFileAndNoLeavesItUnopened) {
  testsupport::WriteBinaryFile(dir_ / "transform_results.txt", kResults);
  dlg_.LoadResults();
  EXPECT_EQ(view_.text, kResults);

  const std::string copy = (dir_ / "copy.txt").string();
  view_.savePath = copy;
  alerts_.QueueAnswers({1});  // "No"
  dlg_.SaveAsText();
  EXPECT_EQ(testsupport::ReadBinaryFile(copy), kResults);
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.LastAlert(), "Info: Save OK -- would you like to open the file?");
  EXPECT_TRUE(view_.opened.empty());

  alerts_.QueueAnswers({0});  // "Yes"
  dlg_.SaveAsText();
  EXPECT_EQ(view_.opened, std::vector<std::string>{copy});

  // Cancelled: no question; a target that cannot be written: the error and no question.
  view_.savePath.reset();
  dlg_.SaveAsText();
  EXPECT_EQ(alerts_.Count(), 2u);
  EXPECT_FALSE(dlg_.SaveText((dir_ / "missing" / "c.txt").string()));
  EXPECT_EQ(alerts_.Count(), 3u);
  EXPECT_EQ(alerts_.LastAlert(), "Error: Failed to open file for writing.");
}

TEST_F(TransformResultsDlgTest, TheTextEndsAtTheFirstZeroByteAndBadUtf8ShowsNothing) {
  testsupport::WriteBinaryFile(dir_ / "transform_results.txt", std::string("#A=1\r\n\0#B=2\r\n", 13));
  dlg_.LoadResults();
  EXPECT_EQ(view_.text, "#A=1\r\n");
  testsupport::WriteBinaryFile(dir_ / "transform_results.txt", "#A=\xff\xfe\r\n");
  dlg_.LoadResults();
  EXPECT_EQ(view_.text, "");
}

}  // namespace
