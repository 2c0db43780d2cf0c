// The coefficients window's logic through a recording view: the file text against one written by
// hand, saving (replacing, refused), and the transform engine reading the text back.
#include "transforms/std_coefficients_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "transforms/apply_transforms.h"
#include "transforms/transform_names.h"

namespace {

// Stands in for the window: setting replaces the text, adding appends the line and a newline. The
// text starts as "old text", so a write that failed to clear it first would break the comparison
// with the expected file. An empty savePath plays the cancelled save dialog.
class RecordingCoefficientsView : public StdCoefficientsView {
 public:
  void SetOutputText(const std::string& t) override { text = t; }
  void AddOutputLine(const std::string& line) override { text += line + "\n"; }
  std::string GetOutputText() const override { return text; }
  std::optional<std::string> ChooseSavePath() override { return savePath; }
  std::string text = "old text";
  std::optional<std::string> savePath;
};

class FakeCoefficientsHost : public StdCoefficientsHost {
 public:
  // When no profile is defined the output string is left untouched, so the dialog has to go by the
  // return value to arrive at "Unspecified".
  bool GetObservatoryLabel(std::string* l) override {
    if (defined) *l = label;
    return defined;
  }
  bool defined = true;
  std::string label = "Dome 1";
};

class StdCoefficientsTest : public ::testing::Test {
 protected:
  StdCoefficientsTest() {
    platform::MarkMainThread();
    dlg_.SetClock([] { return std::time_t{1709672829}; });  // 2024-03-05 21:07:09 UTC
  }
  RecordingCoefficientsView view_;
  FakeCoefficientsHost host_;
  // Declared after the view and host whose addresses it takes, so it is built after them and
  // destroyed before them.
  CStdCoefficientsDlg dlg_{&host_, &view_};
  testsupport::TempDir dir_;
};

// The names appear in the order added, once in each of the three sections, and the numbers are
// rounded to three decimals: 1.0524 gives 1.052, 0.0149 gives 0.015 and 0.2036 gives 0.204.
TEST_F(StdCoefficientsTest, TextEqualsTheHandWrittenFile) {
  dlg_.AddCoefficient("Tbv", 1.0524, 0.0121, 0.9912);
  dlg_.AddCoefficient("Tv_bv", -0.0312, 0.0149, 0.2036);
  // Rounds to zero but keeps its sign, so the text is "-0.000", unlike the plain zero of Tub.
  dlg_.AddCoefficient("Tb_bv", -0.0004, 0.0, 0.0);
  dlg_.AddCoefficient("Tub", 0.0, 0.0304, 0.5);
  dlg_.WriteCoefficients();
  EXPECT_EQ(view_.text,
            "[Setup]\n"
            "description= Norvex - Version 13.8.9, Telescope= Dome 1, Time created (UT) = 2024_03_05_21:07:09\n"
            "[Coefficients]\n"
            "Tbv= 1.052\n"
            "Tv_bv= -0.031\n"
            "Tb_bv= -0.000\n"
            "Tub= 0.000\n"
            "[Error]\n"
            "Tbv= 0.012\n"
            "Tv_bv= 0.015\n"
            "Tb_bv= 0.000\n"
            "Tub= 0.030\n"
            "[R Squared Values]\n"
            "Tbv= 0.991\n"
            "Tv_bv= 0.204\n"
            "Tb_bv= 0.000\n"
            "Tub= 0.500\n");

  // No profile, no coefficients, another clock; a cleared list stays cleared.
  host_.defined = false;
  dlg_.ClearCoefficients();
  dlg_.SetClock([] { return std::time_t{946684745}; });  // 1999-12-31 23:59:05 UTC
  // Writing again replaces the earlier text, and an empty list still produces all the section
  // headings.
  dlg_.WriteCoefficients();
  EXPECT_EQ(view_.text,
            "[Setup]\n"
            "description= Norvex - Version 13.8.9, Telescope= Unspecified, Time created (UT) = 1999_12_31_23:59:05\n"
            "[Coefficients]\n[Error]\n[R Squared Values]\n");
}

TEST_F(StdCoefficientsTest, NamesKeepAtMost255Bytes) {
  dlg_.AddCoefficient(std::string(300, 'T'), 1, 2, 3);
  ASSERT_EQ(dlg_.Coefficients().size(), 1u);
  // Building a string from the name stops at its null byte, so this also shows that the cut name
  // is terminated after 255 characters.
  EXPECT_EQ(std::string(dlg_.Coefficients()[0].name), std::string(255, 'T'));
}

TEST_F(StdCoefficientsTest, SavingWritesTheTextAndReplacesTheFile) {
  testsupport::RecordingMessageBox alerts;
  const std::string path = (dir_ / "coefs.txt").string();
  // The old file is longer than the new text, so a save that overwrote without truncating would
  // leave a tail of x's.
  testsupport::WriteBinaryFile(path, std::string(5000, 'x'));
  dlg_.AddCoefficient("Tbv", 1.1, 0.01, 0.99);
  dlg_.WriteCoefficients();
  view_.savePath = path;
  dlg_.SaveAsText();
  EXPECT_EQ(testsupport::ReadBinaryFile(path), view_.text);
  dlg_.ClearCoefficients();
  dlg_.WriteCoefficients();
  dlg_.SaveAsText();
  // The second save goes over a longer file again, since the cleared list gives a shorter text
  // than the one with Tbv.
  EXPECT_EQ(testsupport::ReadBinaryFile(path), view_.text);
  EXPECT_EQ(alerts.Count(), 0u);

  // Cancelled: nothing written; a folder that does not exist: the error and no file.
  view_.savePath.reset();
  // Makes the view differ from the file, so a write despite the cancelled dialog would be noticed.
  view_.text = "changed";
  dlg_.SaveAsText();
  EXPECT_NE(testsupport::ReadBinaryFile(path), "changed");
  const std::string missing = (dir_ / "no_such_folder" / "c.txt").string();
  // Called with a path directly, past the view's chooser, to reach the failed open and its return
  // value.
  EXPECT_FALSE(dlg_.SaveText(missing));
  EXPECT_EQ(alerts.LastAlert(), "Error: Unable to open file for writing.");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// The round trip can be compared exactly because these numbers have at most three decimals and
// lose nothing in the text; 1.0524 would come back as 1.052. Tvi has the value 0 and must still be
// marked as having one, so a zero coefficient is not taken for an absent one.
TEST_F(StdCoefficientsTest, TheEngineReadsTheSameNamesAndValues) {
  const struct {
    const char* name;
    int index;
    double value, error, rSquared;
  } coefficients[] = {{"Tbv", kTbv, 1.087, 0.004, 0.998},
                      {"Tb_bv", kTb_bv, 0.05, 0.012, 0.7},
                      {"Tv_bv", kTv_bv, -0.03, 0.011, 0.41},
                      {"Tvi", kTvi, 0, 0.02, 0.001},
                      {"Tr_vi", kTr_vi, -0.125, 0.03, 0.25}};
  for (const auto& c : coefficients) dlg_.AddCoefficient(c.name, c.value, c.error, c.rSquared);
  dlg_.WriteCoefficients();
  const std::string path = (dir_ / "coefs.txt").string();
  ASSERT_TRUE(dlg_.SaveText(path));

  CApplyTransforms engine;
  ASSERT_TRUE(engine.ReadCoefficientsFile(path));
  const TransformCoefTable& table = engine.Coefficients();
  // Together with the lookup of each index below, equal sizes rule out extra entries in the
  // engine's table.
  ASSERT_EQ(table.size(), std::size(coefficients));
  for (const auto& c : coefficients) {
    ASSERT_TRUE(table.count(c.index)) << c.name;
    EXPECT_STREQ(CoefficientNameFromIndex(c.index), c.name);
    EXPECT_DOUBLE_EQ(table.at(c.index).value, c.value) << c.name;
    EXPECT_DOUBLE_EQ(table.at(c.index).error, c.error) << c.name;
    EXPECT_DOUBLE_EQ(table.at(c.index).rSquared, c.rSquared) << c.name;
    EXPECT_EQ(table.at(c.index).hasValue, 1) << c.name;
  }
}

}  // namespace
