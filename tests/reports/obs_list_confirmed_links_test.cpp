// The list's confirmed-link actions against stand-in link results: matched entries take or give
// their link's designations, unmatched ones stay (Apply) or go (Remove), and without link results
// both refuse and change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "report_fixtures.h"
#include "reports/obs_file_line.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"
#include "list_host_without_partners.h"
#include "support/recording_message_box.h"

namespace {

using reporttest::Entry;
using reporttest::March5;

constexpr double kArcsec = 1.0 / 3600.0;

// Two link results: the first without designations yet, the second holding "433".
class LinkResultsHost : public ListHostWithoutPartners {
 public:
  LinkResultsHost() {
    std::strcpy(held.permID, "433");
    std::strcpy(held.provID, "1898 DQ");
    std::strcpy(held.trkSub, "EROS");
    held.held = true;
  }
  bool CollectConfirmedObservations(ObsFileLineList* out) override {
    ++collected;
    if (!available) return false;
    for (const OBS_FILE_LINE& line : lines) out->push_back(std::make_unique<OBS_FILE_LINE>(line));
    return true;
  }
  LINK_RESULT_DESIGNATIONS* LinkResultDesignations(const void* owner) override {
    if (owner == &fresh) return &fresh;
    if (owner == &held) return &held;
    return nullptr;
  }
  void Confirm(const OBSERVATION_ENTRY& e, const LINK_RESULT_DESIGNATIONS* owner, double secondsOff,
               double arcsecOff) {
    OBS_FILE_LINE line;
    std::memset(&line, 0, sizeof line);
    line.owner = owner;
    line.unixTime = static_cast<int64_t>(e.timeFirst + secondsOff);
    line.ra = e.ra + arcsecOff * kArcsec;
    line.dec = e.dec - arcsecOff * kArcsec;
    lines.push_back(line);
  }

  bool available = true;
  int collected = 0;
  LINK_RESULT_DESIGNATIONS fresh{};
  LINK_RESULT_DESIGNATIONS held{};
  std::vector<OBS_FILE_LINE> lines;
};

class ConfirmedLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_.SetReportHost(env_.reportHost());
    list_.SetListHost(&host_);
    // Four entries of four tracks, each at its own place in the sky.
    const char* tracks[] = {"TA", "TB", "TC", "TD"};
    for (int i = 0; i < 4; ++i) {
      OBSERVATION_ENTRY e = Entry(tracks[i], March5(1 + i, 0, 0), 18);
      e.ra += i * 0.5;
      list_.AddEntry(e, false);
    }
    list_.RefreshTable();
    const ObservationList& entries = list_.GetEntries();
    host_.Confirm(*entries[0], &host_.fresh, 4, 9);      // TA gives its names to the fresh link
    host_.Confirm(*entries[1], &host_.fresh, -3, 2);     // TB then takes them
    host_.Confirm(*entries[2], &host_.held, 0, 0);       // TC takes the held names
    host_.Confirm(*entries[3], &host_.fresh, 0, 11);     // TD: 11 arcsec off, no match
    host_.Confirm(*entries[3], &host_.held, 6, 0);       // TD: 6 s off, no match
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& e : list_.GetEntries()) out.push_back(std::string(e->permID) + "|" + e->provID + "|" + e->trkSub);
    return out;
  }

  reporttest::ControllerEnvironment env_;
  testsupport::RecordingMessageBox boxes_;
  LinkResultsHost host_;
  CObsListADESDlg list_;
};

TEST_F(ConfirmedLinksTest, ApplyHandsEachLinksDesignationsToItsMatchedEntries) {
  list_.ApplyConfirmedLinks();
  EXPECT_EQ(boxes_.Count(), 0u);
  EXPECT_TRUE(host_.fresh.held);
  EXPECT_STREQ(host_.fresh.trkSub, "TA");
  std::vector<std::string> names = Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"433|1898 DQ|EROS", "||TA", "||TA", "||TD"}));
}

TEST_F(ConfirmedLinksTest, RemoveDropsTheEntriesWithoutAConfirmedMatch) {
  list_.RemoveUnconfirmed();
  EXPECT_EQ(Names(), (std::vector<std::string>{"||TA", "||TB", "||TC"}));
  EXPECT_EQ(list_.GetRows().size(), 3u);
  EXPECT_FALSE(host_.fresh.held) << "Remove hands no designations";
}

TEST_F(ConfirmedLinksTest, WithoutLinkResultsBothRefuseAndChangeNothing) {
  host_.available = false;
  list_.ApplyConfirmedLinks();
  list_.RemoveUnconfirmed();
  ASSERT_EQ(boxes_.Count(), 2u);
  for (const auto& alert : boxes_.Alerts()) {
    EXPECT_EQ(alert.request.text,
              "No link results available.\r\nYou may generate links by going to Tools->Identify Linkages.");
    EXPECT_EQ(alert.request.style, MessageBoxStyle::kCritical);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"||TA", "||TB", "||TC", "||TD"}));
}

}  // namespace
