// The duplicate finder over a real MPC 80-column file loaded twice into the observation list: every
// line pairs with its copy at 0.000 arcsec, and deleting every pair leaves one copy of each line
// (the file holds lines of two stations taken seconds apart within an arcsecond of each other).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "../report_fixtures.h"
#include "reports/identify_duplicates_dlg.h"
#include "reports/identify_duplicates_host.h"
#include "reports/obs_list_ades_dlg.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

class RealDataFinderHost : public IdentifyDuplicatesHost {
 public:
  CObsListADESDlg* GetDlgObsListADES() override { return list; }
  CObsListADESDlg* list = nullptr;
};

using EntryKey = std::tuple<double, double, std::string, std::string, std::string>;

std::vector<EntryKey> SortedKeys(const ObservationList& entries) {
  std::vector<EntryKey> keys;
  for (const auto& e : entries) keys.emplace_back(e->timeFirst, e->timeLast, e->raText, e->decText, e->trkSub);
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST(IdentifyDuplicatesRealData, ErosLoadedTwicePairsEachLineAndDeletesOneCopy) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string file = (testsupport::SharedDataDir() / "mpc80" / "00433_Eros_2016-2017.obs").string();
  reporttest::ControllerEnvironment env;
  testsupport::RecordingMessageBox boxes;
  CObsListADESDlg list;
  list.SetReportHost(env.reportHost());
  ASSERT_TRUE(list.LoadFromObsFile(file));
  const std::vector<EntryKey> once = SortedKeys(list.GetEntries());
  ASSERT_GT(once.size(), 200u);
  boxes.QueueAnswers({1});  // keep the entries: the file's follow them
  ASSERT_TRUE(list.LoadFromObsFile(file));
  ASSERT_EQ(list.GetEntries().size(), 2 * once.size());

  RealDataFinderHost host;
  host.list = &list;
  CIdentifyDuplicatesDlg finder(host);
  finder.SetPairs(FindDuplicatePairs(list.GetEntries(), 0.0, 1.0), env.reportHost()->GetMidExposureRule());
  ASSERT_EQ(finder.GetRows().size(), once.size());
  for (const MyObsDuplicate& row : finder.GetRows()) {
    ASSERT_EQ(row.Distance, "0.000") << row.Item;
    ASSERT_EQ(row.DeltaTime, "0.00") << row.Item;
    ASSERT_EQ(row.Date_A, row.Date_B) << row.Item;
    ASSERT_EQ(row.RA_A, row.RA_B) << row.Item;
  }

  std::vector<int> all(finder.GetRows().size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  finder.DeleteSelected(all);
  EXPECT_TRUE(finder.GetRows().empty());
  const std::vector<EntryKey> after = SortedKeys(list.GetEntries());
  std::vector<EntryKey> missing, extra;
  std::set_difference(once.begin(), once.end(), after.begin(), after.end(), std::back_inserter(missing));
  std::set_difference(after.begin(), after.end(), once.begin(), once.end(), std::back_inserter(extra));
  for (const auto& k : missing) ADD_FAILURE() << "missing " << std::get<0>(k) << " " << std::get<2>(k) << " " << std::get<3>(k);
  for (const auto& k : extra) ADD_FAILURE() << "extra " << std::get<0>(k) << " " << std::get<2>(k) << " " << std::get<3>(k);
}

}  // namespace
