// The apply-object logic: number texts, the comet split and the stored name, the chosen-object
// file against bytes written by hand, the search rules over a small store, applying by option and
// destination, and the table emptied once the store has replaced its records.
#include "orbits/apply_object_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/elements_entry.h"
#include "core/message_codes.h"
#include "image/horizons_target_name.h"
#include "orbits/chosen_comet_name.h"
#include "orbits/chosen_object_file.h"
#include "orbits/mpcorb.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "apply_object_fakes.h"

namespace {

using orbitstest::ApplyObjectTestHost;
using orbitstest::ApplyObjectTestPhotometry;
using orbitstest::ApplyObjectTestView;

// Checks the apply-object logic from its text helpers up to the dialog. A search reads the number
// or name from the view and collects pointers to matching records in the store; selecting a row
// copies its texts back to the view, and applying writes the chosen-object file and queues an
// ephemeris job. Since the matches point into the store, removing records must empty them.
// Record() builds the input from a zeroed record, so the bytes it does not set are known when
// files are compared.
OBJ_KNOWN Record(const char* number, const char* name, int key = kElementsSourceAsteroid) {
  OBJ_KNOWN record = MakeZeroObjKnown();
  std::strncpy(record.number, number, sizeof record.number);
  std::strncpy(record.name, name, sizeof record.name);
  record.source_key = key;
  record.e = 0.25;
  record.i = 10.5;
  record.a = 2.7;
  return record;
}

// Blanks and parentheses are skipped, so "( 1 2 )3" reads as 123, while another character ends the
// number: "12a34" gives 12. A minus sign comes before any digit, so "-5" gives 0, the same as no
// number. Too many digits stop at INT64_MAX instead of wrapping.
TEST(ApplyObjectNumbers, PureNumberOfNumberTexts) {
  struct Case {
    const char* text;
    int64_t value;
  };
  for (const Case& c : {Case{"(433)", 433}, Case{"433", 433}, Case{"     (433)", 433}, Case{"1P", 1},
                        Case{"( 1 2 )3", 123}, Case{"-5", 0}, Case{"abc", 0}, Case{"", 0}, Case{"12a34", 12},
                        Case{"0", 0}, Case{"99999999999999999999999999999999999", INT64_MAX}}) {
    EXPECT_EQ(GetPureNumber(c.text), c.value) << c.text;
  }
}

TEST(ApplyObjectComets, SplitByNumberTextOrNameForm) {
  struct Case {
    OBJ_KNOWN record;
    bool comet;
    const char* designation;
    const char* name;
  };
  OBJ_KNOWN joined = Record("", "C/2031 K2", kElementsSourceComet);
  // "C/2031 K2" takes bytes 0 to 8 and its terminator byte 9, so the parenthesis at byte 10 is
  // invisible to ordinary string functions. The split must still find "Xyz" there. The zeros left
  // behind it by Record() end the text.
  std::memcpy(joined.name + 10, "(Xyz)", 5);  // a name cut at its parenthesis, the rest kept behind
  // The comet source key alone does not make a comet: " P/2010 A2" carries it but starts with a
  // blank and is refused. A number text such as "2P" takes precedence as the designation; with an
  // empty number the name is split instead.
  const Case cases[] = {
      {Record("2P", "Encke", kElementsSourceComet), true, "2P", "Encke"},
      {Record("", "C/2031 K2 (Xyz)", kElementsSourceComet), true, "C/2031 K2", "Xyz"},
      {Record("", " P/2010 A2", kElementsSourceComet), false, "", ""},
      {Record("", "D/1993 F2", kElementsSourceComet), true, "D/1993 F2", ""},
      {joined, true, "C/2031 K2", "Xyz"},
      {Record("     (433)", "Eros"), false, "", ""},
      {Record("", "2019 AB"), false, "", ""},
      {Record("123456789P", "Too long"), false, "", ""},
  };
  for (const Case& c : cases) {
    // Both outputs start as "x", so the empty name expected for "D/1993 F2" has to be written by
    // the call, not merely left alone.
    std::string designation = "x", name = "x";
    EXPECT_EQ(SplitCometDesignation(c.record, &designation, &name), c.comet) << c.record.name;
    if (!c.comet) continue;
    EXPECT_EQ(designation, c.designation) << c.record.name;
    EXPECT_EQ(name, c.name) << c.record.name;
  }
}

TEST(ApplyObjectComets, AsteroidLeavesTheStoredNameAndCometRewritesIt) {
  testsupport::ScopedAppData appData;
  WriteStoredCometName("C/2020 F3", "NEOWISE");
  // An asteroid must not touch the stored comet name, so the pair written above is still read
  // back.
  StoreChosenCometName(Record("     (433)", "Eros"));
  bool found = false;
  std::string designation, name;
  ReadStoredCometName(&found, &designation, &name);
  EXPECT_TRUE(found);
  EXPECT_EQ(designation, "C/2020 F3");
  StoreChosenCometName(Record("2P", "Encke", kElementsSourceComet));
  ReadStoredCometName(&found, &designation, &name);
  EXPECT_EQ(designation, "2P");
  EXPECT_EQ(name, "Encke");
}

TEST(ApplyObjectFile, VersionWordThenTheRecordsBytes) {
  testsupport::ScopedAppData appData;
  const OBJ_KNOWN record = Record("     (433)", "Eros");
  WriteChosenObject(record);
  const std::string bytes = testsupport::ReadBinaryFile(appData.File("settings_chosen_object.dat"));
  // The version takes 4 bytes, which leaves 264 for the record. The record is stored as its raw
  // memory, so a change to the layout of OBJ_KNOWN changes the file format and shows up here.
  ASSERT_EQ(bytes.size(), 268u);
  // The version word 0x0001FFFF is stored low byte first. The explicit length 4 is needed because
  // the text contains a zero byte.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFF\x01\x00", 4));
  EXPECT_EQ(std::memcmp(bytes.data() + 4, &record, sizeof record), 0);
}

class ApplyObjectTest : public ::testing::Test {
 protected:
  ApplyObjectTest() {
    platform::MarkMainThread();
    // Runs whatever is still pending on the loop, so that it does not arrive in the middle of this
    // test.
    platform::DefaultPlainLoop().ProcessPending();
    // The order of these records matters, as the searches are expected to list their matches in
    // store order.
    ElementList& list = store_.GetElements();
    list.push_back(Record("     (433)", "Eros"));
    list.push_back(Record("    (1433)", "Geramtina"));
    list.push_back(Record("1P", "Halley", kElementsSourceComet));
    list.push_back(Record("     (1)", "Ceres"));
    list.push_back(Record("", "2019 ER1"));
    host_.store = &store_;
  }

  // Reads the names through the dialog's record pointers, so it may be called only while those
  // records are still in the store.
  std::vector<std::string> FoundNames(const CApplyObjectDlg& dlg) const {
    std::vector<std::string> names;
    for (const OBJ_KNOWN* record : dlg.GetMatches()) names.emplace_back(record->name);
    return names;
  }

  // Members are destroyed in reverse order: the application data folder goes last, and the store
  // outlives the host that points to it.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox messageBox_;
  MPCORB store_;
  ApplyObjectTestHost host_;
  ApplyObjectTestView view_;
};

TEST_F(ApplyObjectTest, SearchesByNumberAndByNameAndErrorsKeepTheRows) {
  CApplyObjectDlg dlg(host_, view_);
  dlg.LoadObjects();
  EXPECT_TRUE(view_.enabled);  // the store holds records
  view_.number = "(1)";
  ASSERT_TRUE(dlg.RefreshFoundObjects(true));
  // "(1)" is compared by its pure number. The text "1P" also yields 1, so Halley matches along
  // with Ceres, while 433 and 1433 do not.
  EXPECT_EQ(FoundNames(dlg), (std::vector<std::string>{"Halley", "Ceres"}));
  struct Case {
    const char* number;
    const char* error;
  };
  // An empty text has its own message. "-5" and "abc" both come out as 0 and are reported as
  // invalid.
  for (const Case& c : {Case{"", "Error: Please specify an object number."}, Case{"-5", "Error: Invalid object number."},
                        Case{"abc", "Error: Invalid object number."}}) {
    view_.number = c.number;
    EXPECT_FALSE(dlg.RefreshFoundObjects(true));
    EXPECT_EQ(messageBox_.LastAlert(), c.error);
    EXPECT_EQ(FoundNames(dlg).size(), 2u) << "rows kept after " << c.number;
  }
  view_.name = "";
  EXPECT_FALSE(dlg.RefreshFoundObjects(false));
  EXPECT_EQ(messageBox_.LastAlert(), "Error: Please specify an object name.");
  view_.name = "ER";  // case does not matter
  ASSERT_TRUE(dlg.RefreshFoundObjects(false));
  // The text may stand anywhere in the name: at the start of Eros, inside Geramtina and Ceres,
  // after the year in 2019 ER1. Halley lacks it.
  EXPECT_EQ(FoundNames(dlg), (std::vector<std::string>{"Eros", "Geramtina", "Ceres", "2019 ER1"}));
}

TEST_F(ApplyObjectTest, NameSearchStopsAtTwoHundredRows) {
  for (int k = 0; k < 250; ++k) store_.GetElements().push_back(Record("", ("Object " + std::to_string(k)).c_str()));
  CApplyObjectDlg dlg(host_, view_);
  view_.name = "o";
  ASSERT_TRUE(dlg.RefreshFoundObjects(false));
  // The 250 added names and Eros contain an "o", so 251 records match and the search stops at 200.
  EXPECT_EQ(dlg.GetMatches().size(), 200u);
}

TEST_F(ApplyObjectTest, ApplyingWritesTheChosenRecordAndQueuesTheViewerJob) {
  CApplyObjectDlg dlg(host_, view_);
  view_.number = "433";
  ASSERT_TRUE(dlg.RefreshFoundObjects(true));
  // A row has been found but the view reports none selected, so applying must fail before anything
  // is queued.
  dlg.ApplySelectedObject();
  EXPECT_EQ(messageBox_.LastAlert(), "Error: No object selected.");
  EXPECT_TRUE(host_.kinds.empty());
  // The fake view does not notify the dialog, so the test sets the selected row and reports the
  // selection itself.
  view_.selected = 0;
  dlg.OnRowSelected(0);
  // The number is shown as stored, with its padding and parentheses.
  EXPECT_EQ(view_.number, "     (433)");
  EXPECT_EQ(view_.name, "Eros");
  EXPECT_EQ(view_.option, kApplyOptionSelected);
  dlg.ApplySelectedObject();
  // No destination was set, so the image viewer is the default.
  EXPECT_EQ(host_.kinds, (std::vector<int>{kEphemerisViewer}));
  const std::string bytes = testsupport::ReadBinaryFile(appData_.File("settings_chosen_object.dat"));
  ASSERT_EQ(bytes.size(), 268u);
  EXPECT_EQ(std::memcmp(bytes.data() + 4, dlg.GetMatches()[0], sizeof(OBJ_KNOWN)), 0);
  EXPECT_FALSE(dlg.ApplyChosenObject(nullptr));
  EXPECT_EQ(messageBox_.LastAlert(), "Error: ApplyObject: Invalid object returned.");
}

TEST_F(ApplyObjectTest, PhotometryDestinationNeedsItsWindow) {
  CApplyObjectDlg dlg(host_, view_);
  dlg.SetReqAttach(kEphemerisPhotometry);
  const OBJ_KNOWN record = Record("     (433)", "Eros");
  EXPECT_FALSE(dlg.ApplyChosenObject(&record));
  EXPECT_EQ(messageBox_.LastAlert(), "Error: Photometry window is not open.");
  EXPECT_TRUE(host_.kinds.empty());
  // The destination is checked before anything is written: a refused apply leaves neither a file
  // nor a job.
  EXPECT_FALSE(std::filesystem::exists(appData_.File("settings_chosen_object.dat")));

  ApplyObjectTestPhotometry photometry;
  host_.photometry = &photometry;
  // These texts win over the record's own when the selected sets are labelled: "433" arrives, not
  // the padded "     (433)".
  dlg.SetObjectNumberNameDesig("433", "Eros", "A898 PA");
  EXPECT_TRUE(dlg.ApplyChosenObject(&record));
  EXPECT_EQ(host_.kinds, (std::vector<int>{kEphemerisPhotometry}));
  EXPECT_EQ(photometry.requestsFilled, 1);
  EXPECT_EQ(photometry.setsObject, (std::vector<std::string>{"433", "Eros"}));
}

TEST_F(ApplyObjectTest, OrbitFromObservationsShowsTheHintAndQueuesNothing) {
  struct Case {
    int destination;
    const char* hint;
  };
  for (const Case& c :
       {Case{kEphemerisViewer, "Info: Please choose \"Ephemeris->Attach to Image Viewer\" from the desired orbit window."},
        Case{kEphemerisPhotometry, "Info: Please choose \"Ephemeris->Attach to Photometry\" from the desired orbit window."}}) {
    CApplyObjectDlg dlg(host_, view_);
    dlg.SetReqAttach(c.destination);
    dlg.SetApplyOption(kApplyOptionFromObservations);
    EXPECT_EQ(view_.option, kApplyOptionFromObservations);
    // No row is selected and no photometry window exists, yet neither error appears: this option
    // is handled before those checks.
    dlg.ApplySelectedObject();
    EXPECT_EQ(messageBox_.LastAlert(), c.hint);
  }
  EXPECT_EQ(host_.existingObservationsShown, 2);
  EXPECT_TRUE(host_.kinds.empty());
  EXPECT_FALSE(std::filesystem::exists(appData_.File("settings_chosen_object.dat")));
}

TEST_F(ApplyObjectTest, RemovedRecordsEmptyTheTable) {
  CApplyObjectDlg dlg(host_, view_);
  view_.number = "433";
  ASSERT_TRUE(dlg.RefreshFoundObjects(true));
  ASSERT_EQ(dlg.GetMatches().size(), 1u);
  store_.GetElements().push_back(Record("  (433)", "Appended"));  // appending keeps the references
  dlg.DropStaleRows();
  // The appended record also has number 433, but dropping stale rows does not search again, so the
  // one old row remains.
  EXPECT_EQ(dlg.GetMatches().size(), 1u);
  store_.RemoveElements(kElementsSourceUncertainty);  // the store holds none: nothing replaced
  dlg.DropStaleRows();
  EXPECT_EQ(dlg.GetMatches().size(), 1u);
  const int reloads = view_.reloads;
  // -1 removes the records of all sources, which makes the kept pointers invalid. DropStaleRows()
  // must run before the matches are read again.
  store_.RemoveElements(-1);
  dlg.DropStaleRows();
  EXPECT_TRUE(dlg.GetMatches().empty());
  EXPECT_EQ(view_.reloads, reloads + 1);
  // The view still claims row 0 while the table is empty. The dialog must treat this as no
  // selection instead of indexing the list.
  view_.selected = 0;
  dlg.ApplySelectedObject();
  EXPECT_EQ(messageBox_.LastAlert(), "Error: No object selected.");
  EXPECT_TRUE(host_.kinds.empty());
}

TEST_F(ApplyObjectTest, EmptyStoreLoadsAndTheLoadResultEnablesOrFails) {
  store_.RemoveElements(-1);
  CApplyObjectDlg dlg(host_, view_);
  dlg.HandleMessage(MSG_MPCORB_LOADED, 0, kMpcorbFileNotOpened);
  EXPECT_EQ(messageBox_.LastAlert(), "Error: Unable to load known objects");
  EXPECT_FALSE(view_.enabled);
  // The store is still empty here, so it is the reported load result that enables the controls,
  // not the number of records.
  dlg.HandleMessage(MSG_MPCORB_LOADED, 0, kMpcorbLoadFinished);
  EXPECT_TRUE(view_.enabled);
}

}  // namespace
