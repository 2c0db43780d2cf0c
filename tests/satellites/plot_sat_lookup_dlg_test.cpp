// The satellite lookup's logic over a recording view: the slot and settings files against bytes
// written by hand, the rule table's texts, adding, moving, deleting and resetting rows, the flags,
// and the lookup query through the satellite viewer against the loopback computation service.
#include "satellites/plot_sat_lookup_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/main_thread.h"
#include "satellites/artsat_paths.h"
#include "satellites/fake_plot_sat_viewer.h"
#include "support/artsat_query_harness.h"
#include "support/file_bytes.h"

namespace plot_sat_lookup_dlg_test {

using testsupport::PutBytesAt;

// Keeps the last value the dialog sent for each call and counts the reloads. The starting values,
// a selection of -1 and both checks on, differ from what the tests expect first, so an expected
// empty selection or cleared check proves that the dialog made the call.
class RecordingLookupView : public PlotSatLookupView {
 public:
  void ReloadTable(bool scrollToEnd) override {
    ++reloads;
    scrolled = scrollToEnd;
  }
  void SelectRows(const std::vector<int>& rows) override { selected = rows; }
  int GetSlotIndex() const override { return slot; }
  void SetFlagChecks(bool ensureVisible, bool historicalTLE) override {
    checks = {ensureVisible, historicalTLE};
  }

  int reloads = 0;
  bool scrolled = false;
  std::vector<int> selected{-1};
  int slot = 0;
  std::pair<bool, bool> checks{true, true};
};

class RecordingLookupHost : public PlotSatLookupHost {
 public:
  // The viewer can be had only after ShowWndPlotSat has run with one assigned. With viewer left
  // null, opening is counted but still yields nothing, which plays a window that doesn't come up.
  CPlotSatDlg* GetDlgPlotSat() override { return viewerOpen ? viewer : nullptr; }
  void ShowWndPlotSat() override {
    ++opens;
    viewerOpen = viewer != nullptr;
  }

  CPlotSatDlg* viewer = nullptr;
  bool viewerOpen = false;
  int opens = 0;
};

// A slot file laid out by hand: head, then each row.
std::vector<uint8_t> SlotBytes(uint8_t ensureVisible, uint8_t historical, uint32_t count,
                               const std::vector<std::vector<uint8_t>>& rows, uint32_t version = 0x2000A) {
  // The head takes 10 bytes: version at 0, one byte for each flag at 4 and 5, and the row count at
  // 6. The count is passed apart from the rows so that a test can make the two disagree.
  std::vector<uint8_t> bytes(10, 0);
  PutBytesAt<uint32_t>(bytes, 0, version);
  bytes[4] = ensureVisible;
  bytes[5] = historical;
  PutBytesAt<uint32_t>(bytes, 6, count);
  for (const auto& row : rows) bytes.insert(bytes.end(), row.begin(), row.end());
  return bytes;
}

std::vector<uint8_t> RowBytes(int32_t mode, int32_t parameter, int32_t oper, int32_t type, const char* value = "") {
  // A row takes 392 bytes: the value text in the first 60, then four 32-bit numbers up to byte 76,
  // and zeros after them. The text is copied without its terminator and relies on that zero fill,
  // so it must stay under 60 bytes.
  std::vector<uint8_t> row(392, 0);
  std::memcpy(row.data(), value, std::strlen(value));
  PutBytesAt<int32_t>(row, 60, mode);
  PutBytesAt<int32_t>(row, 64, parameter);
  PutBytesAt<int32_t>(row, 68, oper);
  PutBytesAt<int32_t>(row, 72, type);
  return row;
}

std::vector<std::string> Texts(const LookupFilterRowTexts& t) { return {t.num, t.mode, t.parameter, t.oper, t.value}; }

class PlotSatLookupDlgTest : public ::testing::Test {
 protected:
  // File numbers start at 1 while slot indexes start at 0: slot index 1 is stored in file 2.
  std::string SlotPath(int file) const { return appData_.File("settings_plot_sat_lookup_filters_" + std::to_string(file) + ".dat"); }
  // Rows of basic rules whose type indexes are these.
  void AddTypes(const std::vector<int>& types) {
    // Giving each row its own type index makes rows recognisable after a move or delete. Adding a
    // row also saves the slot and leaves the view scrolled to the end.
    for (int type : types) dlg_.OnAddFilterBasic(0, type);
  }
  std::vector<int> Types() const {
    std::vector<int> types;
    for (const auto& row : dlg_.Filters()) types.push_back(row.type);
    return types;
  }

  // Must come before the dialog, so that the folder for its files is there first and goes last.
  testsupport::ScopedAppData appData_;
  RecordingLookupView view_;
  RecordingLookupHost host_;
  CPlotSatLookupDlg dlg_{&view_, &host_};
};

TEST_F(PlotSatLookupDlgTest, FreshInstallationWritesAnEmptySlotAndTheDefaultSettings) {
  dlg_.Initialize();
  dlg_.RefreshTable(false);
  dlg_.ShowFlags();
  EXPECT_TRUE(dlg_.Filters().empty());
  EXPECT_EQ(view_.checks, std::make_pair(false, false));
  EXPECT_EQ(dlg_.Settings().slot, 0);
  dlg_.OnSave(0);
  EXPECT_EQ(testsupport::ReadBytes(SlotPath(1)), SlotBytes(0, 0, 0, {})) << "10 bytes";

  // A 4-byte version followed by a 344-byte record. The offsets below count from the start of the
  // record, hence the 4 added to each, and bytes not listed must be zero.
  std::vector<uint8_t> settings(4 + 344, 0);
  PutBytesAt<uint32_t>(settings, 0, 0x2000B);
  const std::pair<size_t, int32_t> fields[] = {{256, 3}, {260, 3}, {264, 0}, {268, 1}, {272, 3}, {276, 0}, {280, 0}};
  for (const auto& [offset, value] : fields) PutBytesAt<int32_t>(settings, 4 + offset, value);
  EXPECT_EQ(testsupport::ReadBytes(appData_.File("settings_plot_sat_lookup.dat")), settings);
}

TEST_F(PlotSatLookupDlgTest, RulesAreStoredByteForByteInTheSelectorsSlot) {
  dlg_.Initialize();
  view_.slot = 1;
  // A basic rule stores its type index under parameter 0. The advanced rule below stores its
  // parameter, operator and text, with -1 as its type.
  dlg_.OnAddFilterBasic(0, 17);
  EXPECT_TRUE(view_.scrolled) << "an added row is scrolled into view";
  dlg_.OnAddFilterAdvanced(1, 3, "97.5");
  EXPECT_EQ(testsupport::ReadBytes(SlotPath(2)),
            SlotBytes(0, 0, 2, {RowBytes(0, 0, 0, 17), RowBytes(0, 1, 3, -1, "97.5")}));
  // Saving goes to the selector's slot alone, so the first slot's file must not appear.
  EXPECT_FALSE(std::filesystem::exists(SlotPath(1)));

  std::vector<uint8_t> settings(4 + 344, 0);
  PutBytesAt<uint32_t>(settings, 0, 0x2000B);
  std::memcpy(&settings[4], "97.5", 4);
  // The advanced rule's parameter 1 and operator 3 stand at 268 and 272, the slot index at 276 and
  // the basic rule's type 17 at 280.
  const std::pair<size_t, int32_t> fields[] = {{256, 0}, {260, 0}, {264, 0}, {268, 1}, {272, 3}, {276, 1}, {280, 17}};
  for (const auto& [offset, value] : fields) PutBytesAt<int32_t>(settings, 4 + offset, value);
  EXPECT_EQ(testsupport::ReadBytes(appData_.File("settings_plot_sat_lookup.dat")), settings);

  ASSERT_EQ(dlg_.Rows().size(), 2u);
  EXPECT_EQ(Texts(dlg_.Rows()[0]), (std::vector<std::string>{"1", "---", "Type", "Equals", "Sun-synch (SSO)"}));
  EXPECT_EQ(Texts(dlg_.Rows()[1]), (std::vector<std::string>{"2", "---", "Inclination", "Greater than", "97.5"}));

  // A new window reads the slot and the choices back.
  CPlotSatLookupDlg again(&view_, &host_);
  again.Initialize();
  EXPECT_EQ(again.Settings().slot, 1);
  EXPECT_EQ(again.Settings().type, 17);
  EXPECT_EQ(again.Filters().size(), 2u);
}

TEST_F(PlotSatLookupDlgTest, RowTexts) {
  struct Case {
    std::vector<uint8_t> row;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {RowBytes(0, 0, 1, 3), {"1", "---", "Type", "Not equal", "Debris"}},
      {RowBytes(0, 6, 5, -1, "STARLINK"), {"1", "---", "Name", "Does not contain", "STARLINK"}},
      {RowBytes(0, 4, 9, -1, "15"), {"1", "---", "Revs/Day", "???", "15"}},
      {RowBytes(7, 0, 0, 25), {"1", "---", "Type", "Equals", "???"}},
      {RowBytes(1, 0, 0, 0), {"1", "(", "---", "---", "---"}},
      {RowBytes(2, 0, 0, 0), {"1", ")", "---", "---", "---"}},
      {RowBytes(3, 0, 0, 0), {"1", "AND", "---", "---", "---"}},
      {RowBytes(4, 0, 0, 0), {"1", "OR", "---", "---", "---"}},
  };
  for (const Case& c : cases) {
    PLOT_SAT_LOOKUP_FILTER row;
    // The structure is filled straight from the file bytes, so its members must keep the file's
    // offsets; moving one would change the texts below.
    std::memcpy(&row, c.row.data(), sizeof row);
    EXPECT_EQ(Texts(LookupRowTexts(row, 0)), c.texts) << c.texts[4];
  }
  PLOT_SAT_LOOKUP_FILTER connector;
  std::memcpy(&connector, RowBytes(3, 0, 0, 0).data(), sizeof connector);
  EXPECT_EQ(LookupRowTexts(connector, 41).num, "42");
}

TEST_F(PlotSatLookupDlgTest, SlotFilesThatLoadNoRowsOrTerminatedTexts) {
  std::vector<uint8_t> full = RowBytes(0, 6, 4, -1);
  // Fills both text fields to their last byte, leaving no terminator. Loading has to put one in
  // the last byte, which leaves 59 of the 60 letters.
  std::memset(full.data(), 'A', 60);
  std::memset(full.data() + 76, 'B', 256);
  const std::vector<uint8_t> second = RowBytes(3, 0, 0, 0);
  std::vector<uint8_t> cut = SlotBytes(1, 0, 2, {RowBytes(4, 0, 0, 0), second});
  // One byte short of two whole rows: the first still loads and the partial second is dropped.
  cut.resize(cut.size() - 1);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t rows;
    std::pair<bool, bool> flags;
  };
  // The flags are read before the count is judged, so a refused count keeps them while another
  // version drops everything. The short head ends after the first flag, which counts, and the
  // second stays off.
  const Case cases[] = {
      {"count 100", SlotBytes(1, 1, 100, {RowBytes(0, 0, 0, 1)}), 0, {true, true}},
      {"another version", SlotBytes(1, 1, 1, {RowBytes(0, 0, 0, 1)}, 0x20009), 0, {false, false}},
      {"short head", {0x0A, 0x00, 0x02, 0x00, 0x01}, 0, {true, false}},
      {"ends inside the second row", cut, 1, {true, false}},
      {"full texts", SlotBytes(0, 1, 1, {full}), 1, {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WriteBytes(SlotPath(3), c.bytes);
    dlg_.OnSelectSlot(2);
    EXPECT_EQ(dlg_.Filters().size(), c.rows);
    EXPECT_EQ(view_.checks, c.flags);
  }
  // Relies on "full texts" being the last case, since its row is the one still loaded.
  const PLOT_SAT_LOOKUP_FILTER& row = dlg_.Filters().at(0);
  EXPECT_EQ(std::string(row.value), std::string(59, 'A'));
  EXPECT_EQ(row.reserved[255], '\0');
  EXPECT_EQ(dlg_.Rows().at(0).value, std::string(59, 'A'));
  EXPECT_EQ(dlg_.Settings().slot, 2);
  // The terminators are set in memory only; the file keeps its unterminated texts.
  EXPECT_EQ(testsupport::ReadBytes(SlotPath(3)), SlotBytes(0, 1, 1, {full})) << "choosing a slot writes no slot file";
}

TEST_F(PlotSatLookupDlgTest, MovesCarryTheSelectionAndEdgesStay) {
  struct Case {
    const char* what;
    bool up;
    std::vector<int> selected;
    std::vector<int> types;
    std::vector<int> selectedAfter;
  };
  // A selected row at the edge stays and blocks a selected neighbour from passing it, so rows 1
  // and 2 up changes nothing. Others still move: with rows 1 and 3 down, the last row stays and
  // the first swaps with the middle one, giving 1, 0, 2 and the selection {1, 2}.
  const Case cases[] = {
      {"rows 2 and 3 up", true, {1, 2}, {1, 2, 0}, {0, 1}},
      {"rows 1 and 2 up", true, {0, 1}, {0, 1, 2}, {0, 1}},
      {"row 1 up", true, {0}, {0, 1, 2}, {0}},
      {"last row down", false, {2}, {0, 1, 2}, {2}},
      {"rows 1 and 2 down", false, {0, 1}, {2, 0, 1}, {1, 2}},
      {"rows 1 and 3 down", false, {0, 2}, {1, 0, 2}, {1, 2}},
      {"nothing selected", true, {}, {0, 1, 2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dlg_.OnResetFilters();
    AddTypes({0, 1, 2});
    // Adding the rows has already saved the slot. With that file gone, the one read below can only
    // come from the move, including moves that change nothing.
    std::filesystem::remove(SlotPath(1));
    c.up ? dlg_.OnMoveUp(c.selected) : dlg_.OnMoveDown(c.selected);
    EXPECT_EQ(Types(), c.types);
    EXPECT_EQ(view_.selected, c.selectedAfter);
    // Adding rows left this true, so false shows that the move reloaded the table without
    // scrolling.
    EXPECT_FALSE(view_.scrolled);
    LookupFilterSlot stored;
    ASSERT_TRUE(ReadLookupFilterSlot(SlotPath(1), &stored)) << "a move saves the slot";
    ASSERT_EQ(stored.rows.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(stored.rows[k].type, c.types[k]);
  }
}

TEST_F(PlotSatLookupDlgTest, DeleteResetAndReloadingTheSlot) {
  AddTypes({0, 1, 2, 3});
  // Indexes refer to the rows before the delete: removing row 0 must not shift what 2 means. 9
  // lies past the end and is ignored.
  dlg_.OnDelete({0, 2, 9});
  EXPECT_EQ(Types(), (std::vector<int>{1, 3}));
  std::filesystem::remove(SlotPath(1));
  dlg_.OnDelete({});
  EXPECT_EQ(Types(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(std::filesystem::exists(SlotPath(1))) << "a delete of nothing still saves";

  const std::vector<uint8_t> stored = testsupport::ReadBytes(SlotPath(1));
  dlg_.OnResetFilters();
  EXPECT_TRUE(dlg_.Filters().empty());
  EXPECT_EQ(testsupport::ReadBytes(SlotPath(1)), stored) << "reset writes nothing";
  // Reset emptied only the rows in memory, so choosing the slot again brings them back from its
  // file.
  dlg_.OnSelectSlot(0);
  EXPECT_EQ(Types(), (std::vector<int>{1, 3}));
}

TEST_F(PlotSatLookupDlgTest, LongValueTextsAreCutAtACharacterBoundary) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "\xC3\xA9";  // "é": 60 bytes
  dlg_.OnAddFilterAdvanced(6, 4, text);
  const PLOT_SAT_LOOKUP_FILTER& row = dlg_.Filters().at(0);
  // The field has room for 59 bytes and a terminator, but byte 59 would be the first half of the
  // 30th two-byte character. The cut falls back to 58 bytes, 29 whole characters. The plain text
  // further down has no such boundary and keeps all 59.
  EXPECT_EQ(std::strlen(row.value), 58u);
  EXPECT_EQ(std::string(row.value), text.substr(0, 58));
  EXPECT_EQ(std::string(dlg_.Settings().value), text) << "the settings text holds 255 bytes";
  dlg_.OnAddFilterAdvanced(6, 4, std::string(59, 'x') + "yz");
  EXPECT_EQ(std::string(dlg_.Filters().at(1).value), std::string(59, 'x'));
}

TEST_F(PlotSatLookupDlgTest, FlagsToggleAndTravelInTheSlotFile) {
  // The view starts with both checks on, yet the first toggle gives (true, false): the dialog
  // flips its own flags, which start off, and then sends both to the view. Each toggle saves the
  // slot, even one without rows.
  dlg_.OnChkEnsureVisible();
  EXPECT_EQ(view_.checks, std::make_pair(true, false));
  EXPECT_EQ(testsupport::ReadBytes(SlotPath(1)), SlotBytes(1, 0, 0, {}));
  dlg_.OnChkHistoricalTLE();
  dlg_.OnChkEnsureVisible();
  EXPECT_EQ(view_.checks, std::make_pair(false, true));
  EXPECT_EQ(testsupport::ReadBytes(SlotPath(1)), SlotBytes(0, 1, 0, {}));
}

// Runs the main loop until the condition holds, with a limit so that a query that never finishes
// fails the test instead of hanging it.
bool PumpLookup(const std::function<bool()>& done) { return platform::DefaultPlainLoop().RunUntil(done, 30); }

TEST(PlotSatLookupQuery, GoesThroughTheViewerWithTheChosenSlotsFile) {
  testsupport::ArtSatQueryHarness harness;
  testsupport::FakePlotSatViewerHost viewerHost;
  testsupport::FakePlotSatView viewerView;
  CPlotSatDlg viewer(&viewerView, &viewerHost);
  // A fixed clock makes the time in the request predictable: 1364212800 / 86400 = 15789.5 days,
  // and adding 2440587.5 gives the Julian date 2456377.0 expected below.
  viewer.SetClock([] { return 1364212800.0; });  // 2013-03-25 12:00:00 UTC
  viewerHost.runner = [&harness](ARTSAT_QUERY& query) { return harness.Run(query); };
  RecordingLookupView view;
  RecordingLookupHost host;
  CPlotSatLookupDlg dlg(&view, &host);

  // Without a viewer the query opens one; when none comes, nothing starts.
  dlg.OnPerformQuery();
  EXPECT_EQ(host.opens, 1);
  EXPECT_TRUE(harness.service.Requests().empty());

  host.viewer = &viewer;
  view.slot = 3;
  dlg.OnAddFilterBasic(1, 3);
  // This function takes the slot index itself, unlike SlotPath above, whose number is one higher.
  // One rule makes a 10-byte head and one 392-byte row.
  const std::string slotFile = testsupport::ReadBinaryFile(GetLookupFiltersPath(3));
  ASSERT_EQ(slotFile.size(), 10u + 392u);
  struct Case {
    int slot;
    std::string filters;
  };
  // Slot 0 was never saved, so the request carries four fixed bytes in place of a slot file. The
  // view's selector stays at 3 throughout, so this case also shows that the query follows the slot
  // given to OnSelectSlot.
  const Case cases[] = {{3, slotFile}, {0, std::string("\xCE\x02\x00\x00", 4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    dlg.OnSelectSlot(c.slot);
    dlg.OnPerformQuery();
    // One opening came from the failed attempt above and one from the first case; the second case
    // finds the viewer open.
    EXPECT_EQ(host.opens, 2) << "an open viewer is not opened again";
    // The query finishes through the main loop, so the request is unpacked only once the viewer
    // reports that it is done.
    ASSERT_TRUE(PumpLookup([&] { return !viewer.IsQueryInProgress(); }));
    const testsupport::UnpackedContainer sent = harness.Unpacked();
    ASSERT_EQ(sent.files.size(), 5u);
    EXPECT_EQ(sent.files[1], "104\n1\n0.00000000\n0.00000000\n2456377.00000000\n") << "kind 104, one time";
    EXPECT_EQ(sent.files[4], c.filters);
  }
}

}  // namespace plot_sat_lookup_dlg_test
