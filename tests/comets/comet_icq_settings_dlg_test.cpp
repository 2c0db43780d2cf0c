// The ICQ report settings logic: list lines and the usable-file rule, which file fills a combo,
// the combos writing codes, OK's checks and its two files, and the download of the four lists
// against a loopback HTTPS stand-in of the COBS service (success, a reply without list lines, a
// truncated reply, a second press while one runs).
#include "comets/comet_icq_settings_dlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/app_data_paths.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"

namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// Drives the ICQ settings logic without a window: a map-backed view takes the place of the
// controls, the tests call the handlers directly, and the outcome is read from the view's maps,
// the recorded alerts and the files in a scoped data folder. List files are built as text, so the
// expected combo contents and entry counts are known beforehand. The download tests add a local
// HTTPS server whose replies are set per list. A download's end reaches the dialog through the
// main loop, so these tests must run that loop before checking results.
class FakeICQView : public CometICQSettingsView {
 public:
  std::string GetFieldText(ICQField field) const override {
    // Looks the field up with find because operator[] would insert and cannot be called in a const
    // method. A field that was never set reads as empty, just like a cleared one.
    const auto it = fields.find(field);
    return it == fields.end() ? std::string() : it->second;
  }
  void SetFieldText(ICQField field, const std::string& text) override { fields[field] = text; }
  void SetListItems(ICQListKind list, const std::vector<std::string>& titles, int selected) override {
    lists[list] = titles;
    listSelection[list] = selected;
  }
  void SetCalibrationItems(const std::vector<std::string>& titles, int selected) override {
    calibration = titles;
    calibrationSelection = selected;
  }
  void SetCheck(ICQCheck check, bool on) override { checks[check] = on; }

  std::map<ICQField, std::string> fields;
  std::map<ICQListKind, std::vector<std::string>> lists;
  std::map<ICQListKind, int> listSelection;
  std::vector<std::string> calibration;
  // Starts at -2, which is neither an index nor the -1 of an empty selection, so a combo that was
  // never filled cannot pass for a filled one.
  int calibrationSelection = -2;
  std::map<ICQCheck, bool> checks;
};

// A list file of `count` valid lines "<prefix><i>\t<title> <i>", CR LF line ends.
std::string ListText(const std::string& prefix, const std::string& title, int count) {
  std::string text;
  // Numbering starts at 1, so the entry at index 0 carries number 1: ("M", "method", 2) gives
  // "M1\tmethod 1\r\nM2\tmethod 2\r\n".
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\t" + title + " " + std::to_string(i) + "\r\n";
  return text;
}

// Parsing and validity are two separate rules. A line with a second tab still yields an entry for
// the combo but does not count towards a usable file, so the two results are checked side by side
// for the same input.
TEST(ICQListTest, LinesGiveEntriesAndCountAsValid) {
  struct Case {
    const char* line;
    bool entry;
    const char* code;
    const char* description;
    // Stricter than entry: "C\tCCD\tX" parses to C and CCD, yet is not valid.
    bool valid;
  } const cases[] = {
      {"C\tCCD", true, "C", "CCD", true},
      {"C\tCCD\tX", true, "C", "CCD", false},  // a second tab ends the description
      {"ZMP\tCMOS camera, monochrome", true, "ZMP", "CMOS camera, monochrome", true},
      {"no tab here", false, "", "", false},
      {"\tdescription only", false, "", "", false},
      {"C\t", false, "", "", false},
      {"C\t\tX", false, "", "", false},
      {"", false, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ICQ_LIST_ENTRY entry;
    // Stops on a mismatch, since the entry's fields below mean nothing when the parse result is
    // not the expected one.
    ASSERT_EQ(ParseICQListLine(c.line, &entry), c.entry);
    if (c.entry) {
      EXPECT_EQ(entry.code, c.code);
      EXPECT_EQ(entry.description, c.description);
    }
    EXPECT_EQ(IsValidICQListLine(c.line), c.valid);
  }
  // Mixes the cases in one text: a valid line, one without a tab, one with two tabs, and a last
  // line with no line end. Two are valid (C and R), while three give entries because the Johnson V
  // line parses as well.
  const std::string file = "C\tCCD\r\nnot a line\r\nV\tJohnson V\tX\nR\tCousins R";
  EXPECT_EQ(CountValidICQListLines(file), 2);
  const std::vector<ICQ_LIST_ENTRY> entries = ParseICQList(file);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].description, "CCD") << "the CR of the line end is not part of it";
  EXPECT_EQ(entries[1].description, "Johnson V");
  EXPECT_EQ(entries[2].code, "R");
  EXPECT_EQ(GetSelectedICQCode(entries, 2), "R");
  EXPECT_EQ(GetSelectedICQCode(entries, -1), "??");
  EXPECT_EQ(GetSelectedICQCode(entries, 3), "??");
}

// Guards the fallback lists themselves. If one had too few valid lines or lacked the code of the
// default record, a fresh installation would show a combo whose selection disagrees with its
// field.
TEST(ICQListTest, ResourceListsAreUsableAndHoldTheDefaultCodes) {
  const SETTINGS_COMET_ICQ defaults = MakeDefaultCometICQSettings();
  const std::map<ICQListKind, std::string> codes = {{ICQListKind::kTelescope, defaults.telescope},
                                                    {ICQListKind::kMethod, defaults.method},
                                                    {ICQListKind::kCamera, defaults.camera},
                                                    {ICQListKind::kChip, defaults.chip}};
  for (const auto& [list, code] : codes) {
    const std::string text = ReadBinaryFile(ICQListResourcePath(list));
    SCOPED_TRACE(ICQListResourcePath(list));
    EXPECT_GE(CountValidICQListLines(text), kICQListMinValidLines);
    // The tab ties the match to the end of the code, so a longer code that begins with the same
    // letters, as CCD does with C, is not accepted in its place.
    EXPECT_NE(text.find(code + "\t"), std::string::npos) << "the default code " << code;
  }
}

// The dialogs are locals of the test bodies, so they are destroyed before the view they point to
// and before the scoped data folder goes away.
class CometICQSettingsDlgTest : public ::testing::Test {
 protected:
  CometICQSettingsDlgTest() {
    platform::MarkMainThread();
    // Runs whatever an earlier test left queued in the shared loop, so that it cannot run in the
    // middle of this test's own waiting.
    platform::DefaultPlainLoop().ProcessPending();
  }
  // The source is process-wide state. Without the reset, a later test would still see observatory
  // 3 from the OK test.
  ~CometICQSettingsDlgTest() override { SetSettingsObservatoryIdSource(nullptr); }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FakeICQView view_;
};

TEST_F(CometICQSettingsDlgTest, ADownloadedListIsUsedOnlyWithFiveValidLines) {
  const std::string resourceTitle = "CCD or CMOS, unfiltered";  // first line of the resource file
  // Four valid lines and one with two tabs: not usable, the resource fills the combo.
  const std::string four = ListText("M", "method", 4) + "C\tCCD\tX\r\n";
  WriteBinaryFile(ICQListDownloadedPath(ICQListKind::kMethod), four);
  EXPECT_EQ(ChooseICQListFile(ICQListKind::kMethod), ICQListResourcePath(ICQListKind::kMethod));
  {
    // The inner scope ends the first dialog before the second one fills the same view.
    CCometICQSettingsDlg dlg(&view_);
    dlg.OnInitDialog();
    ASSERT_FALSE(view_.lists[ICQListKind::kMethod].empty());
    EXPECT_EQ(view_.lists[ICQListKind::kMethod][0], resourceTitle);
  }
  // A fifth valid line makes it usable; the two-tab line still gives an entry.
  WriteBinaryFile(ICQListDownloadedPath(ICQListKind::kMethod), four + "M5\tmethod 5\r\n");
  // The count goes from four to five, which reaches the minimum. The two-tab line adds nothing to
  // that count but still appears in the combo below.
  EXPECT_EQ(ChooseICQListFile(ICQListKind::kMethod), ICQListDownloadedPath(ICQListKind::kMethod));
  CCometICQSettingsDlg dlg(&view_);
  dlg.OnInitDialog();
  EXPECT_EQ(view_.lists[ICQListKind::kMethod],
            (std::vector<std::string>{"method 1", "method 2", "method 3", "method 4", "CCD", "method 5"}));
  // Entries keep the order of the file, and the C line is the fifth of the six, hence index 4.
  EXPECT_EQ(view_.listSelection[ICQListKind::kMethod], 4) << "the record's method C";
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(CometICQSettingsDlgTest, CombosWriteCodesAndTheRecordsCodeIsSelected) {
  SETTINGS_COMET_ICQ stored = MakeDefaultCometICQSettings();
  std::strcpy(stored.camera, "NOPE");  // in no list
  std::strcpy(stored.chip, "KAF");
  stored.calibration = 4;
  stored.includeCometAlt = true;
  // Saved before the dialog is made, because OnInitDialog takes its record from the file.
  ASSERT_TRUE(SaveCometICQSettings(stored));
  CCometICQSettingsDlg dlg(&view_);
  dlg.OnInitDialog();
  EXPECT_EQ(view_.listSelection[ICQListKind::kCamera], 0) << "an unknown code selects the first entry";
  EXPECT_EQ(view_.fields[ICQField::kCamera], "NOPE") << "and the field keeps the record's code";
  // The view holds titles and the dialog holds the entries, so the selected index must mean the
  // same row in both. Going from the view's index back to the code proves they line up.
  EXPECT_EQ(dlg.GetList(ICQListKind::kChip)[view_.listSelection[ICQListKind::kChip]].code, "KAF");
  EXPECT_EQ(view_.fields[ICQField::kObserver], "XXX");
  EXPECT_EQ(view_.calibration.size(), 7u);
  EXPECT_EQ(view_.calibration[6], "Bias, Dark, and Flat corrected");
  EXPECT_EQ(view_.calibrationSelection, 4);
  EXPECT_TRUE(view_.checks[ICQCheck::kIncludeCometAlt]);
  EXPECT_FALSE(view_.checks[ICQCheck::kIncludeLocation]);

  dlg.OnComboList(ICQListKind::kCamera, 2);
  EXPECT_EQ(view_.fields[ICQField::kCamera], dlg.GetList(ICQListKind::kCamera)[2].code);
  dlg.OnComboList(ICQListKind::kTelescope, -1);
  EXPECT_EQ(view_.fields[ICQField::kTelescope], "??");
  dlg.OnComboCalibration(1);
  EXPECT_EQ(dlg.GetSettings().calibration, 1);
  // OnCheck flips the stored flag and then updates the view: the flux value goes from off to on,
  // the comet altitude from its stored on to off.
  dlg.OnCheck(ICQCheck::kIncludeFluxValue);
  dlg.OnCheck(ICQCheck::kIncludeCometAlt);
  EXPECT_TRUE(view_.checks[ICQCheck::kIncludeFluxValue]);
  EXPECT_FALSE(view_.checks[ICQCheck::kIncludeCometAlt]);
  SETTINGS_COMET_ICQ reread;
  // Reads the file again instead of asking the dialog, which shows that the edits above exist in
  // memory alone until OK.
  LoadCometICQSettings(&reread);
  EXPECT_TRUE(reread.includeCometAlt) << "nothing is saved before OK";
  EXPECT_EQ(reread.calibration, 4);
}

TEST_F(CometICQSettingsDlgTest, OKRefusesEmptyFieldsInOrderAndWritesBothFiles) {
  // The number returned here becomes the prefix of the per-observatory file, so 3 leads to
  // obs3_settings_comet_icq.dat.
  SetSettingsObservatoryIdSource([] { return 3; });
  const std::string common = appData_.File("settings_comet_icq.dat");
  const std::string perObservatory = appData_.File("obs3_settings_comet_icq.dat");
  CCometICQSettingsDlg dlg(&view_);
  dlg.OnInitDialog();
  const struct {
    ICQField field;
    const char* message;
  } cases[] = {{ICQField::kObserver, "Error: Please specify observer"},
               {ICQField::kMethod, "Error: Please specify method"},
               {ICQField::kTelescope, "Error: Please specify telescope"},
               {ICQField::kCamera, "Error: Please specify camera"},
               {ICQField::kChip, "Error: Please specify chip"}};
  // Each field empty on its own, then all at once: the first in order is named.
  for (const auto& c : cases) {
    // Keeps a copy of all fields so that the next case starts with one empty field, not with the
    // previous ones still blank.
    const auto saved = view_.fields;
    view_.fields[c.field] = "";
    dlg.OnOK();
    EXPECT_EQ(alerts_.LastAlert(), c.message);
    view_.fields = saved;
  }
  for (const auto& c : cases) view_.fields[c.field] = "";
  dlg.OnOK();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify observer");
  // A refused OK must leave no file behind. This has to be checked before the successful OK
  // further down creates it.
  EXPECT_FALSE(std::filesystem::exists(common));

  // The per-observatory switch is written at once.
  dlg.OnCheck(ICQCheck::kMakeUnique);
  // The switch has a file of its own, a single byte of 1, and it appears without OK being pressed.
  EXPECT_EQ(ReadBinaryFile(appData_.File("obs_settings_comet_icq.dat")), std::string(1, '\x01'));

  view_.fields[ICQField::kObserver] = "ABC01";
  view_.fields[ICQField::kMethod] = "V";
  view_.fields[ICQField::kTelescope] = "R";
  view_.fields[ICQField::kCamera] = "CCM";
  // Forty characters do not fit the 32-byte slot, which has room for 31 and the closing zero.
  view_.fields[ICQField::kChip] = std::string(40, 'K');  // cut to 31 characters
  dlg.OnOK();
  const std::string bytes = ReadBinaryFile(common);
  // The size is asserted first because substr throws when its start lies beyond the end of a
  // shorter file.
  ASSERT_EQ(bytes.size(), 228u);
  EXPECT_EQ(ReadBinaryFile(perObservatory), bytes) << "the profile's copy holds the same bytes";
  // The length is passed explicitly since the literal holds a zero byte, where the plain
  // constructor would stop. The same goes for the texts below.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFF\x01\x00", 4));
  EXPECT_EQ(bytes.substr(4, 6), std::string("ABC01\0", 6));
  // The five texts follow the 4-byte start in 32-byte slots: observer at 4, method at 36,
  // telescope at 68, camera at 100 and chip at 132.
  EXPECT_EQ(bytes.substr(4 + 32, 2), std::string("V\0", 2));
  EXPECT_EQ(bytes.substr(4 + 64, 2), std::string("R\0", 2));
  EXPECT_EQ(bytes.substr(4 + 96, 4), std::string("CCM\0", 4));
  EXPECT_EQ(bytes.substr(4 + 128, 32), std::string(31, 'K') + '\0');
}

// The COBS stand-in: four lists, each reply chosen by the test per list.
class ICQDownloadTest : public CometICQSettingsDlgTest {
 protected:
  testsupport::HttpReply Answer(const testsupport::HttpRequest& request) {
    std::lock_guard<std::mutex> lock(lock_);
    for (const auto& [query, reply] : replies_) {
      // The closing "&" makes the whole parameter value match and not just its beginning. A list
      // with no reply set falls through to the 404.
      if (request.target.find("icq_list=" + query + "&") != std::string::npos) return reply;
    }
    return testsupport::TextReply(404, "");
  }
  void SetReply(const std::string& query, testsupport::HttpReply reply) {
    // A test may change a reply while the server is up, so the map is written under the same lock
    // that Answer holds when reading it.
    std::lock_guard<std::mutex> lock(lock_);
    replies_[query] = std::move(reply);
  }
  // The four lists have different lengths (6, 5, 7 and 8), so a status line or file that belongs
  // to the wrong list shows up in the comparisons.
  void ServeLists() {
    SetReply("inst_type", testsupport::TextReply(200, ListText("T", "telescope", 6)));
    SetReply("method", testsupport::TextReply(200, ListText("M", "method", 5)));
    SetReply("camera", testsupport::TextReply(200, ListText("K", "camera", 7)));
    SetReply("chip", testsupport::TextReply(200, ListText("S", "chip", 8)));
  }
  // Presses the check button and runs the main loop until the download has ended.
  void DownloadAndWait(CCometICQSettingsDlg& dlg) {
    dlg.OnCheckICQ();
    // A failed ASSERT returns from this helper and not from the calling test, which then goes on
    // to its own checks.
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg.IsDownloading(); }, 60));
  }
  // Earlier downloaded lists, usable, one per list.
  std::map<ICQListKind, std::string> SeedDownloadedLists() {
    std::map<ICQListKind, std::string> seeded;
    for (ICQListKind list : kICQListsInDownloadOrder) {
      // Five lines are just enough for the file to count as usable, so the combos show these old
      // lists until a download replaces them.
      seeded[list] = ListText("OLD", std::string("old ") + ICQListQueryValue(list), 5);
      WriteBinaryFile(ICQListDownloadedPath(list), seeded[list]);
    }
    return seeded;
  }
  void ExpectDownloadedLists(const std::map<ICQListKind, std::string>& expected) {
    for (const auto& [list, text] : expected) EXPECT_EQ(ReadBinaryFile(ICQListDownloadedPath(list)), text);
  }
  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : status_.Lines()) texts.push_back(line.text);
    return texts;
  }

  std::mutex lock_;  // guards replies_
  std::map<std::string, testsupport::HttpReply> replies_;
  testsupport::RecordingStatusSink status_;
  // Declared after the lock and the map its handler uses, so it is destroyed before them.
  testsupport::HttpsTestServer server_{[this](const testsupport::HttpRequest& r) { return Answer(r); }};
  // Needs the server's address and therefore comes last. The variable must be in place before a
  // dialog starts its download, or the request would not go to the local server.
  testsupport::ScopedEnv host_{"NORVEX_COBS_HOST", server_.Host()};
};

TEST_F(ICQDownloadTest, FourListsReplaceTheDownloadedCopies) {
  SeedDownloadedLists();
  ServeLists();
  // The first list arrives late, so that a second press finds the download running.
  testsupport::HttpReply slow = testsupport::TextReply(200, ListText("T", "telescope", 6));
  slow.sendFirst = 3;
  // Three bytes go out, then the reply rests for 400 ms, which holds the first transfer open while
  // the test presses again.
  slow.pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); };
  SetReply("inst_type", slow);
  CCometICQSettingsDlg dlg(&view_);
  dlg.OnInitDialog();
  dlg.OnCheckICQ();
  // The loop has not run since the press, so the running state and the progress text must have
  // been set by the handler itself.
  EXPECT_TRUE(dlg.IsDownloading());
  EXPECT_EQ(view_.fields[ICQField::kDownloadProgress], "Downloading file 1/4...");
  dlg.OnCheckICQ();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.LastAlert(), "Error: Download in progress... Please wait.");
  // The box has the info style although its text begins with "Error:".
  EXPECT_EQ(alerts_.Alerts()[0].request.style, MessageBoxStyle::kInfo);
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg.IsDownloading(); }, 60));

  EXPECT_EQ(alerts_.LastAlert(), "Info: Download OK");
  EXPECT_EQ(view_.fields[ICQField::kDownloadProgress], "");
  const std::vector<testsupport::HttpRequest> requests = server_.Requests();
  // Four requests in all prove that the refused press did not queue a second round for later.
  ASSERT_EQ(requests.size(), 4u) << "one transfer per list, the second press started none";
  const char* queries[] = {"inst_type", "method", "camera", "chip"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(requests[i].target, std::string("/api/icq/export_list.api?icq_list=") + queries[i] + "&format=nvx");
  }
  ExpectDownloadedLists({{ICQListKind::kTelescope, ListText("T", "telescope", 6)},
                         {ICQListKind::kMethod, ListText("M", "method", 5)},
                         {ICQListKind::kCamera, ListText("K", "camera", 7)},
                         {ICQListKind::kChip, ListText("S", "chip", 8)}});
  for (ICQListKind list : kICQListsInDownloadOrder) {
    EXPECT_FALSE(std::filesystem::exists(ICQListStagedPath(list))) << "staged copies are removed";
  }
  EXPECT_EQ(StatusTexts(), (std::vector<std::string>{"ICQ file 1/4: [6] entries", "ICQ file 2/4: [5] entries",
                                                     "ICQ file 3/4: [7] entries", "ICQ file 4/4: [8] entries"}));
  EXPECT_TRUE(status_.Lines()[0].wantTimestamp);
  // The combos show the new lists.
  ASSERT_EQ(view_.lists[ICQListKind::kChip].size(), 8u);
  EXPECT_EQ(view_.lists[ICQListKind::kChip][0], "chip 1");
}

// The four lists are replaced together or not at all. One bad list leaves even the good ones among
// the new files unused, whether the fault lies in the content or in the transfer.
TEST_F(ICQDownloadTest, AnInvalidOrTruncatedReplyKeepsThePreviousLists) {
  const std::map<ICQListKind, std::string> seeded = SeedDownloadedLists();
  ServeLists();
  // The status is 200, so the transfer itself succeeds. The page has no tab-separated line, and
  // the count of 0 is what gives it away.
  testsupport::HttpReply html = testsupport::TextReply(200, "<html><body>Maintenance</body></html>");
  html.contentType = "text/html";
  SetReply("camera", html);
  CCometICQSettingsDlg dlg(&view_);
  dlg.OnInitDialog();
  DownloadAndWait(dlg);
  EXPECT_EQ(alerts_.LastAlert(), "Error: One or more of the downloaded files is invalid.");
  // All four lists were transferred, as the request count further down shows, but checking ends at
  // the third, so file 4 has no status line.
  EXPECT_EQ(StatusTexts(),
            (std::vector<std::string>{"ICQ file 1/4: [6] entries", "ICQ file 2/4: [5] entries",
                                      "ICQ file 3/4: [0] entries", "ICQ file 3/4: Insufficient entries; invalid."}));
  ExpectDownloadedLists(seeded);
  EXPECT_EQ(view_.lists[ICQListKind::kMethod][0], "old method 1");

  // A new press downloads again; this time the method list breaks off mid-way.
  ServeLists();
  testsupport::HttpReply cut = testsupport::TextReply(200, ListText("M", "method", 5));
  // The first line takes 13 bytes, so 20 bytes end inside the second, after "M2\tmeth".
  cut.sendFirst = 20;
  cut.truncate = true;
  SetReply("method", cut);
  DownloadAndWait(dlg);
  // Four requests come from the first press and two from this one, for the telescope list and the
  // broken method list.
  EXPECT_EQ(server_.Requests().size(), 4u + 2u) << "the transfer stops at the broken list";
  EXPECT_EQ(alerts_.LastAlert(), "Error: Download failed.");
  EXPECT_EQ(view_.fields[ICQField::kDownloadProgress], "");
  ExpectDownloadedLists(seeded);
}

}  // namespace
