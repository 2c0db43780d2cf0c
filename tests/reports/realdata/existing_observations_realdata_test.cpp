// The existing-observations window's text operations on real observation files: truncation by
// age against Python's datetime, and the ADES to MPC 1992 conversion read back.
#include <gtest/gtest.h>

#include <string>

#include "reports/existing_observations_dlg.h"
#include "reports/existing_observations_dlg_host.h"
#include "reports/mpc80_file.h"
#include "reports/report_text_utils.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// Replaces the window's text control with a plain string, which is both the input of the text
// operations and the place where their results are checked.
class TextView : public ExistingObservationsView {
 public:
  std::string GetText() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  void AppendText(const std::string& t) override { text += t; }
  void SetAutoTruncate(bool) override {}
  void OpenFileInTextEditor(const std::string&) override {}
  std::string text;
};

// Every request to another window is refused or answered with null, so the operations under test
// have to work on the text alone.
class NoPartnersHost : public ExistingObservationsDlgHost {
 public:
  bool QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB>) override { return false; }
  void ShowFindOrbResult(std::unique_ptr<ORBIT_FIT_JOB>) override {}
  bool RunLabelADESDialog(char*, char*, char*) override { return false; }
  bool IsObsListOpen() override { return false; }
  bool StartLocalResiduals(const std::string&, const std::string&, int32_t, CWnd*) override { return false; }
  bool SelectRepository(int, std::string*) override { return false; }
  bool RunObjectNamePrompt(std::string*) override { return false; }
  void ShowRepositoryView(const std::string&) override {}
  CExistingObservations* ObservationDownloader() override { return nullptr; }
  CStatusDownloadObsDlg* OpenDownloadStatus() override { return nullptr; }
  CStatusDownloadObsDlg* DownloadStatus() override { return nullptr; }
  void HideDownloadStatus() override {}
  CWnd* ObjectRepositoriesWindow() override { return nullptr; }
};

// The observation lines of a text (line ends removed).
std::vector<std::string> ObservationLines(const std::string& text) {
  std::vector<std::string> out;
  for (std::string line : SplitTextLines(text)) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    // A line of 80 or more characters counts as an observation, which leaves out short header
    // lines. Cutting at 80 makes the comparison ignore whatever follows the MPC record.
    if (line.size() >= 80) out.push_back(line.substr(0, 80));
  }
  return out;
}

class ExistingObservationsRealData : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  TextView view_;
  NoPartnersHost host_;
  // The window is built from host_ and view_, so it is declared after them and destroyed before
  // them.
  CExistingObservationsDlg dlg_{host_, view_};
};

TEST_F(ExistingObservationsRealData, TruncationKeepsWhatDatetimePutsWithinTheAge) {
  NORVEX_REQUIRE_SHARED_DATA();
  const auto path = testsupport::SharedDataDir() / "mpc80" / "00433_Eros_2016-2017.obs";
  for (const double years : {1.0, 0.25}) {
    // Truncation replaces the text in the view, so the file is loaded again for each age.
    // Otherwise the second round would start from a text already shortened.
    dlg_.LoadFile(path.string());
    // The two ages also go through two different entry points, one for the whole text and one that
    // takes a start position.
    ASSERT_TRUE(years == 1.0 ? dlg_.TruncateOlderThan(years) : dlg_.TruncateFrom(0, years));
    const platform::ChildResult reference = testsupport::RunPythonScript(
        testsupport::FixtureDir() / "reports" / "obs_within_years.py", {path.string(), std::to_string(years)});
    ASSERT_EQ(reference.exitStatus, 0) << reference.out;
    const std::vector<std::string> expected = ObservationLines(reference.out);
    // The fixed counts guard the script itself: if it printed nothing, an empty result from the
    // window would otherwise match it.
    EXPECT_EQ(expected.size(), years == 1.0 ? 223u : 191u) << "the reference itself";
    EXPECT_EQ(ObservationLines(view_.text), expected) << years;
  }
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(ExistingObservationsRealData, AdesConversionReadsBackWithinTheFormatsResolution) {
  NORVEX_REQUIRE_SHARED_DATA();
  const auto path = testsupport::SharedDataDir() / "ades" / "2023MQ5_v2017.psv";
  dlg_.LoadFile(path.string());
  const std::string ades = view_.text;
  EXPECT_FALSE(dlg_.UseCommonDesignation(""));
  // The refusal has to show exactly one message. The count also shows that loading the file raised
  // none.
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(view_.text, ades) << "refused: the text stays";

  ASSERT_TRUE(dlg_.ConvertAdesToMpc1992());
  const std::string converted = appData_.File("convert_ades_mpc1992_output.txt");
  // The view shows what was written to the output file plus one further line end.
  EXPECT_EQ(testsupport::ReadBinaryFile(converted) + "\n", view_.text);
  ObsFileLineList list;
  ASSERT_TRUE(ReadMPC1992File(converted, list));
  // Reading the output with the MPC 1992 reader shows that the columns are where a reader expects
  // them, which comparing texts would not.
  ASSERT_EQ(list.size(), 2u);
  // Half a unit of the last column: 0.005 s of RA and 0.05" of Dec.
  EXPECT_NEAR(list[0]->ra, 273.13141, 0.005 * 15 / 3600 + 1e-9);
  // In degrees the limits are 0.005 * 15 / 3600, about 2.1e-5, for RA and 0.05 / 3600, about
  // 1.4e-5, for Dec. The added 1e-9 only absorbs floating-point error when a value lies exactly on
  // the limit.
  EXPECT_NEAR(list[0]->dec, 40.61177, 0.05 / 3600 + 1e-9);
  EXPECT_NEAR(list[1]->ra, 273.15447, 0.005 * 15 / 3600 + 1e-9);
  EXPECT_NEAR(list[1]->dec, 40.59873, 0.05 / 3600 + 1e-9);
  EXPECT_STREQ(list[0]->stn, "J95");
  EXPECT_TRUE(dlg_.UseCommonDesignation("")) << "now in MPC 1992 form";
}

}  // namespace
