// The satellite list's logic over a recording table: owned copies of the entries, the row texts
// (epoch dates against Python's datetime), sorting that keeps each row's number, and a hand-over
// without the TLE propagator.
#include "satellites/plot_sat_list_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace plot_sat_list_dlg_test {

class RecordingListView : public PlotSatListView {
 public:
  void ReloadTable() override { ++reloads; }
  int reloads = 0;
};

class NoPropagatorHost : public PlotSatListHost {
 public:
  // Returning null on each call, even after ShowWndTLEPropagator, plays a window that fails to
  // open. The counters then show how often the dialog asked and how often it tried to open one.
  CTLEPropagatorDlg* GetDlgTLEPropagator() override {
    ++gets;
    return nullptr;
  }
  void ShowWndTLEPropagator() override { ++opens; }
  int gets = 0, opens = 0;
};

ARTSAT_POS LookupEntry(const char* name, const char* catNum, double epoch, double inclination) {
  ARTSAT_POS entry;
  std::strncpy(entry.name, name, sizeof entry.name - 1);
  // The braces zero the whole structure, so copying at most size - 1 bytes leaves the last byte
  // zero and each text terminated.
  ARTSAT_TLE_INFO info{};
  std::strncpy(info.catalogNumber, catNum, sizeof info.catalogNumber - 1);
  std::strncpy(info.designator, "98067A", sizeof info.designator - 1);
  std::strncpy(info.line1, "1 25544U", sizeof info.line1 - 1);
  info.epoch = epoch;
  info.eccentricity = 0.0001957;
  info.inclination = inclination;
  info.node = 357.1945;
  info.revsPerDay = 15.49392855;
  // 420.125 is exact in binary and lies halfway between two decimals, so the expected "420.12"
  // also fixes the rounding: half to even, not up to 420.13.
  info.altitude = 420.125;
  info.inShadow = 1;
  entry.tleInfo = info;
  return entry;
}

std::vector<std::string> Column(const CPlotSatListDlg& dlg, const char* column) {
  std::vector<std::string> texts;
  for (const PlotSatListItem& item : dlg.Items()) texts.push_back(PlotSatListCellText(item, column).value_or("<none>"));
  return texts;
}

class PlotSatListDlgTest : public ::testing::Test {
 protected:
  RecordingListView view_;
  NoPropagatorHost host_;
  // Declared last because it takes the addresses of the view and host: they are constructed before
  // it and destroyed after it.
  CPlotSatListDlg dlg_{&view_, &host_};
};

TEST_F(PlotSatListDlgTest, RowsShowOwnedCopiesOfTheAnswer) {
  {
    // The answer lives only in this block and is freed before the table is refreshed, so rows that
    // pointed into it, rather than at copies, would have nothing valid to show.
    ArtSatPosList answer;
    // Epochs from Python's datetime: 2013-03-25 12:00:00, 2013-03-24 23:59:59.5, 2000-02-29 23:59:59 UTC.
    answer.push_back(LookupEntry("ISS (ZARYA)\r\n", "25544", 1364212800.0, 51.6471));
    // Half a second before midnight: the date must be cut, not rounded, or this row would show
    // 2013-03-25. The next entry is one second before 1 March 2000, so it checks the leap day. The
    // three names end in CR LF, LF and CR, and each ending must go.
    answer.push_back(LookupEntry("NOAA 19\n", "33591", 1364169599.5, 99.1));
    answer.push_back(LookupEntry("ENDS IN CR\r", "00005", 951868799.0, 34.25));
    dlg_.SetList(answer);
    FreeArtSatList(&answer);
  }
  dlg_.RefreshTable();
  EXPECT_EQ(view_.reloads, 1);
  EXPECT_EQ(Column(dlg_, "Num"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Column(dlg_, "Name"), (std::vector<std::string>{"ISS (ZARYA)", "NOAA 19", "ENDS IN CR"}));
  EXPECT_EQ(Column(dlg_, "Epoch"), (std::vector<std::string>{"2013-03-25", "2013-03-24", "2000-02-29"}));
  EXPECT_EQ(Column(dlg_, "CatNum"), (std::vector<std::string>{"25544", "33591", "00005"}));
  const PlotSatListItem& first = dlg_.Items()[0];
  const std::pair<const char*, const char*> cells[] = {
      {"Intl", "98067A"},         {"Eccentricity", "0.000196"}, {"Inclination", "51.647100"},
      {"RAAN", "357.194500"},     {"RevsDay", "15.493929"},     {"Alt", "420.12"},
      {"Shadow", "1"},            {"Other", "<none>"}};
  for (const auto& [column, text] : cells)
    EXPECT_EQ(PlotSatListCellText(first, column).value_or("<none>"), text) << column;
  // Row numbers count from 0 in the entries and from 1 in the Num column, so row 2 here is the "3"
  // above.
  EXPECT_EQ(dlg_.Entries()[2].row, 2) << "the entry keeps its row number";
  EXPECT_STREQ(dlg_.Entries()[0].tleInfo->line1, "1 25544U") << "the copy outlives the answer";
}

TEST_F(PlotSatListDlgTest, SortingMovesRowsNotEntriesAndKeepsTheirNumbers) {
  // Numbers follow the order of arrival: B is 1, C is 2, A is 3. Sorted by name the Num column
  // therefore reads 3, 1, 2.
  ArtSatPosList answer = {LookupEntry("B", "3", 0, 10.5), LookupEntry("C", "1", 0, 9.75), LookupEntry("A", "2", 0, 100)};
  dlg_.SetList(answer);
  dlg_.RefreshTable();
  ASSERT_TRUE(dlg_.SortItems("Name", true));
  EXPECT_EQ(Column(dlg_, "Name"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Column(dlg_, "Num"), (std::vector<std::string>{"3", "1", "2"}));
  // Compared as text, descending order would put 9.75 first, since '9' sorts after '1'.
  ASSERT_TRUE(dlg_.SortItems("Inclination", false));
  EXPECT_EQ(Column(dlg_, "Name"), (std::vector<std::string>{"A", "B", "C"})) << "100 > 10.5 > 9.75 as numbers";
  ASSERT_TRUE(dlg_.SortItems("Inclination", true));
  EXPECT_EQ(Column(dlg_, "Name"), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_FALSE(dlg_.SortItems("Other", true));
  EXPECT_STREQ(dlg_.Entries()[0].name, "B") << "the entry list keeps its order";

  // A new answer replaces every row; an empty one empties the table.
  dlg_.SetList({});
  dlg_.RefreshTable();
  EXPECT_TRUE(dlg_.Items().empty());
  EXPECT_TRUE(dlg_.Entries().empty());
}

TEST_F(PlotSatListDlgTest, HandOversWithoutAPropagatorOpenItOnceAndStop) {
  dlg_.SetList({LookupEntry("A", "1", 0, 1)});
  dlg_.RefreshTable();
  // Each hand-over asks for the propagator, opens it on null, asks once more and gives up. That is
  // two asks and one opening per call, so the two calls make four and two.
  dlg_.OnAddToTLEPropagator({0});
  dlg_.OnAttachToDataset({0});
  EXPECT_EQ(host_.opens, 2);
  EXPECT_EQ(host_.gets, 4) << "asked again after opening";
}

}  // namespace plot_sat_list_dlg_test
