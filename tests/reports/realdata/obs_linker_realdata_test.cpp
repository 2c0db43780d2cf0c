// The observation linker over real observations: Eros's 2016 apparition split into its spring and
// summer halves as two objects, among decoys of other objects, with the orbit program's stand-in
// answering each pair at the observations' real times. The two halves rank first for each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "orbits/settings_find_orb.h"
#include "platform/main_thread.h"
#include "reports/obs_linker_dlg.h"
#include "reports/obs_linker_host.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/linker_answers.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// Runs the linker on prepared answers and keeps what it reports. The test writes five files into
// one folder, registers an answer for each ordered pair of different files, starts the linker with
// that folder as both folder lists and turns the main loop until the run ends. ShowLinkResults
// copies the results into the host, and the rank 1 result of each Eros half is then looked up
// there. The answers and the program settings have to be in place before the start.
class ResultsLinkerHost : public ObsLinkerHost {
 public:
  int GetProcessorCount() override { return 3; }
  bool SelectRepositoryFolders(std::vector<std::string>*) override { return false; }
  void ShowLinkResults(const std::vector<LinkerResult>& r) override {
    results = r;
    shown = true;
  }
  void OnRunStopped() override { stopped = true; }
  std::vector<LinkerResult> results;
  bool shown = false;
  bool stopped = false;
};

// Splits the Eros file at June 2016 into two files.
void SplitEros(const std::filesystem::path& source, const std::filesystem::path& spring,
               const std::filesystem::path& summer) {
  std::ifstream in(source, std::ios::binary);
  std::string springText, summerText;
  for (std::string line; std::getline(in, line);) {
    // The month is read from index 20: in "2016 03 12.09307" it is 03, below 6, so the line joins
    // the spring text, while 06 goes to summer. Lines too short to hold a full date are left out.
    if (line.size() < 32) continue;
    (std::stoi(line.substr(20, 2)) < 6 ? springText : summerText) += line + "\n";
  }
  testsupport::WriteBinaryFile(spring, springText);
  testsupport::WriteBinaryFile(summer, summerText);
}

TEST(ObsLinkerRealDataTest, TheTwoErosHalvesRankFirstForEachOther) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::filesystem::path mpc80 = testsupport::SharedDataDir() / "mpc80";
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox boxes;
  testsupport::FindOrbStandIn standIn;
  testsupport::InstallLinkerAnswers(standIn);
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, standIn.ProgramPath()));

  testsupport::TempDir folder;
  const std::string spring = (folder / "eros_spring.txt").string();
  const std::string summer = (folder / "eros_summer.txt").string();
  SplitEros(mpc80 / "00433_Eros_2016-2017.obs", spring, summer);
  std::vector<std::string> files = {spring, summer};
  for (const char* decoy :
       {"K20Q04A_F51_H21.obs", "digest2_sample_K16S99K.obs", "D29_three_hr_tracklets_2025-11-13.obs"}) {
    const std::string path = (folder / (std::string(decoy) + ".txt")).string();
    std::filesystem::copy_file(mpc80 / decoy, path);
    files.push_back(path);
  }
  // The Eros pair fits well; every other pair is worse, each by a median of its own.
  for (size_t a = 0; a < files.size(); ++a) {
    for (size_t b = 0; b < files.size(); ++b) {
      if (a == b) continue;
      // This relies on the spring and summer files being the first two in the list; the decoys are
      // appended after them.
      const bool eros = a < 2 && b < 2;
      // The other medians are all different and well above 0.4: the smallest is 3.0 + 0 + 0.2 =
      // 3.2 for a = 0, b = 2, and b never exceeds 4, so its tenth cannot run into the next a.
      testsupport::AddLinkerAnswer(standIn, files[a], files[b], eros ? 0.4 : 3.0 + a + b / 10.0, eros ? 0.3 : 2.0,
                                   eros ? "q   1.1334\n" : "");
    }
  }

  ResultsLinkerHost host;
  CObsLinkerDlg dlg(host);
  ASSERT_TRUE(dlg.StartFromCommandLine(30, 3, {folder.str()}, {folder.str()}));
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg.IsRunning(); }, 300));
  EXPECT_EQ(boxes.Count(), 0u) << boxes.LastAlert();
  ASSERT_TRUE(host.shown);
  ASSERT_EQ(dlg.GetObjects(true).size(), 5u);
  // Pairs are ordered, A against B and B against A, so 5 objects give 5 * 4 = 20.
  EXPECT_EQ(dlg.GetTotalPairs(), 20);
  EXPECT_EQ(host.results.size(), 20u);
  // Rank counts among the results that share a pathB, so each half has a rank 1 of its own and the
  // search filters by both.
  for (const auto& [b, a] : {std::pair{summer, spring}, std::pair{spring, summer}}) {
    const LinkerResult* best = nullptr;
    for (const LinkerResult& r : host.results) {
      if (r.pathB == b && r.rank == 1) best = &r;
    }
    ASSERT_NE(best, nullptr) << b;
    EXPECT_EQ(best->pathA, a);
    // The name keeps the full 12-column designation field, the five digits followed by seven
    // blanks.
    EXPECT_EQ(best->nameA, "00433       ");
    EXPECT_DOUBLE_EQ(best->median, 0.4);
    EXPECT_DOUBLE_EQ(best->max, 0.4);
    EXPECT_DOUBLE_EQ(best->q, 1.1334);
  }
}

}  // namespace
