// The FITS header editor's logic on small files: the checks of typed input, stepping through files
// and units, the three sort orders, edits checked by astropy and fitsverify, card deletion, a
// read-only file among several, and the busy lock.
#include "image/fits_header_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/fits_header.h"
#include "image/fits_header_edit.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/header_editor_run.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::FitsCardChange;
using testsupport::HeaderEditorRun;

namespace {

using Action = FITSHeaderAction;
using Kind = FITSHeaderValueKind;

// Each test gets a new fixture, so settings, recorded alerts and files do not carry over from one
// test to the next.
class FITSHeaderDlgTest : public ::testing::Test {
 protected:
  // The two-unit fixture written under that name.
  std::string WriteTwoUnitFile(const std::string& name) {
    // The fixture has nine cards in each unit. The primary holds OBJECT at index 6 and OBSERVER at
    // index 7; the extension has neither, which is how the tests tell an edit of existing cards
    // from one that creates them.
    const fs::path path = dir_ / name;
    testsupport::WriteBinaryFile(path, testsupport::TwoUnitFitsBytes());
    return path.string();
  }
  // The cards of one unit of a file as this code reads them.
  static std::vector<FITS_HDR_CARD> Cards(const std::string& path, int unit) {
    // A new header is read from disk each time, so the result shows what was written to the file
    // and not what the editor holds in memory. The data unit is left out.
    CFITSHeader header;
    // A fatal assertion cannot be used in a function that returns a value.
    EXPECT_TRUE(header.ReadFile(path, false));
    const CFITSHeader* hdu = header.GetHDU(unit);
    // The unit belongs to the local header, so its cards are returned by value. A unit that does
    // not exist gives an empty list.
    return hdu ? hdu->GetCards() : std::vector<FITS_HDR_CARD>{};
  }
  // Rows come in the order of the table, which depends on the sort order, and their keywords are
  // without the padding that the cards carry.
  static std::vector<std::string> Keywords(const CFITSHeaderDlg& dlg) {
    std::vector<std::string> out;
    for (const FITS_HDR_KEYVALUE& item : dlg.GetItems()) out.push_back(item.keyword);
    return out;
  }

  // Declared first, so it is destroyed last. The editor keeps its stored sort order in here, and a
  // new place per test makes each one start from the default.
  testsupport::ScopedAppData appData_;
  // Collects the alerts that the editor raises, so tests can count them and read their texts
  // without a window.
  testsupport::RecordingMessageBox box_;
  testsupport::TempDir dir_;
};

// The checks depend on what an action writes. Length is checked for each action, characters only
// where a keyword is written (add and rename), and the value only where a value is written (add
// and update). Update and delete accept "ab" because they look for an existing card.
TEST(FITSHeaderEditCheck, RefusesWhatCannotBeWrittenForEachAction) {
  const std::string value72(72, 'v');
  // The limit for raw text is the 72 characters behind the keyword. A string loses four of them to
  // "= " and its two quotes, which leaves 68. Inner quotes count twice: 67 letters and one quote
  // need 69 and are refused.
  const std::string value73(73, 'v');
  const std::string tooLong = "Keyword must not exceed 8 characters";
  const std::string invalidA = "Keyword contains invalid character: [a]";
  const std::string valueLong = "Value must not exceed 72 characters";
  struct Case {
    Action action;
    Kind kind;
    std::string keyword;
    std::string value;
    std::string error;  // empty: accepted
  } cases[] = {
      {Action::kAdd, Kind::kRaw, "OBSERVER9", "", tooLong},
      {Action::kRename, Kind::kRaw, "OBSERVER9", "", tooLong},
      {Action::kUpdate, Kind::kRaw, "OBSERVER9", "", tooLong},
      {Action::kDelete, Kind::kRaw, "OBSERVER9", "", tooLong},
      {Action::kAdd, Kind::kRaw, "ab", "", invalidA},
      {Action::kRename, Kind::kRaw, "ab", "", invalidA},
      {Action::kUpdate, Kind::kRaw, "ab", "", ""},
      {Action::kDelete, Kind::kRaw, "ab", "", ""},
      {Action::kAdd, Kind::kRaw, "X-Y_9", "", ""},
      {Action::kAdd, Kind::kRaw, "A.B", "", "Keyword contains invalid character: [.]"},
      {Action::kAdd, Kind::kRaw, "", "", ""},
      {Action::kAdd, Kind::kRaw, "NOTE", value72, ""},
      {Action::kUpdate, Kind::kRaw, "NOTE", value72, ""},
      {Action::kAdd, Kind::kRaw, "NOTE", value73, valueLong},
      {Action::kUpdate, Kind::kRaw, "NOTE", value73, valueLong},
      {Action::kRename, Kind::kRaw, "NOTE", value73, ""},
      {Action::kDelete, Kind::kRaw, "NOTE", value73, ""},
      // A quoted string and "= " must fit the card, or the closing quote would be lost.
      {Action::kUpdate, Kind::kString, "NOTE", std::string(68, 's'), ""},
      {Action::kUpdate, Kind::kString, "NOTE", std::string(69, 's'), "String value must not exceed 68 characters"},
      {Action::kAdd, Kind::kString, "NOTE", std::string(67, 's') + "'", "String value must not exceed 68 characters"},
  };
  for (const Case& c : cases) {
    FITSHeaderEdit edit;
    edit.action = c.action;
    edit.kind = c.kind;
    edit.keyword = c.keyword;
    edit.value = c.value;
    // An accepted edit returns no value, which value_or turns into the empty text of the table.
    const auto error = ValidateFITSHeaderEdit(edit);
    EXPECT_EQ(error.value_or(""), c.error) << static_cast<int>(c.action) << " [" << c.keyword << "] " << c.value.size();
  }
}

// The same card is shown differently for each kind: 12.5 appears with six decimals as a float and
// as 12 as an integer. A boolean accepts words such as False and yes, and raw shows the rest
// unchanged with its comment.
TEST(FITSHeaderEditCheck, ValueFieldsShowTheCardInEachKind) {
  struct Case {
    std::string rest;
    Kind kind;
    std::string shown;
  } cases[] = {
      {"=                    F / flag", Kind::kBoolean, "F"},
      {"= 'False   '", Kind::kBoolean, "F"},
      {"= 'yes     '", Kind::kBoolean, "T"},
      {"=                 12.5 / [s]", Kind::kFloat, "12.500000"},
      {"=                 12.5 / [s]", Kind::kInteger, "12"},
      {"= 'rp      '           / Filter used", Kind::kString, "rp"},
      {"= 'rp      '           / Filter used", Kind::kRaw, "= 'rp      '           / Filter used"},
  };
  for (const Case& c : cases) EXPECT_EQ(FITSValueForKind(c.rest, c.kind), c.shown) << c.rest;
  // The comment starts after the first slash outside the quoted value.
  EXPECT_EQ(FITSCardComment("= 'a/b/c'  / the path"), " the path");
  // The slashes inside the quotes do not count, so there is no comment here. The result is empty
  // rather than an error.
  EXPECT_EQ(FITSCardComment("= 'a/b/c'"), "");
  // The text behind the slash is taken as it is; the blank kept in the case above would be missing
  // here only because the card has none.
  EXPECT_EQ(FITSCardComment("=                   3 /count"), "count");
}

// A string that ends in & goes on in the CONTINUE card behind it, and so on until a part without
// &. An edit must treat that chain as one value, or pieces of the old string would be left behind
// the new one.
TEST(FITSHeaderEditCheck, NewValuesAndDeletionsTakeTheContinuationsOfALongString) {
  using testsupport::FitsCard;
  // The first PATH owns two CONTINUE cards: the chain ends at 'e', so the third belongs to
  // nothing. NOTE ends in & but has no continuation, and the second PATH has a chain of its own.
  const std::string bytes = testsupport::FitsHeaderBytes(
      {testsupport::FitsValueCard("SIMPLE", "T"), FitsCard("PATH", "= '/a/b&'"), FitsCard("CONTINUE", "  'c/d&'"),
       FitsCard("CONTINUE", "  'e'"), FitsCard("CONTINUE", "  'not part of PATH'"), FitsCard("NOTE", "= 'x&'"),
       FitsCard("PATH", "= 'again&'"), FitsCard("CONTINUE", "  'end'")});
  struct Case {
    Action action;
    // Update and add rewrite the first PATH and drop its two continuations; the second PATH stays
    // whole. Delete removes both PATH cards with their chains and leaves the stray CONTINUE.
    // Rename changes both keywords and drops nothing, since the values stay.
    std::vector<std::string> keywords;  // after the edit
  } cases[] = {
      {Action::kUpdate, {"SIMPLE", "PATH", "CONTINUE", "NOTE", "PATH", "CONTINUE"}},
      {Action::kAdd, {"SIMPLE", "PATH", "CONTINUE", "NOTE", "PATH", "CONTINUE"}},
      {Action::kDelete, {"SIMPLE", "CONTINUE", "NOTE"}},
      {Action::kRename, {"SIMPLE", "ROUTE", "CONTINUE", "CONTINUE", "CONTINUE", "NOTE", "ROUTE", "CONTINUE"}},
  };
  for (const Case& c : cases) {
    CFITSHeader header;
    ASSERT_TRUE(header.ParseFromMemory(bytes.data(), bytes.size()));
    FITSHeaderEdit edit;
    edit.action = c.action;
    edit.kind = Kind::kString;
    // For a rename this is the new name and currentKeyword the old one. The other actions look for
    // this keyword, and the lower-case spelling shows that they ignore case.
    edit.keyword = c.action == Action::kRename ? "ROUTE" : "path";
    edit.currentKeyword = "PATH";
    edit.value = "z";
    // The edit is applied directly, without ValidateFITSHeaderEdit, so this function does not
    // depend on the input check having run.
    ApplyFITSHeaderEdit(header, edit);
    std::vector<std::string> keywords;
    // ParseFITSValue is used here to strip the blanks that pad each stored keyword to 8
    // characters.
    for (const FITS_HDR_CARD& card : header.GetCards()) keywords.push_back(ParseFITSValue(card.keyword));
    EXPECT_EQ(keywords, c.keywords) << static_cast<int>(c.action);
    if (c.action == Action::kUpdate) {
      EXPECT_EQ(header.GetCards()[1].rest.substr(0, 6), "= 'z' ");
    }
  }
}

TEST_F(FITSHeaderDlgTest, RefusedInputShowsTheErrorAndChangesNoFile) {
  const std::string path = WriteTwoUnitFile("a.fits");
  const std::string bytes = testsupport::ReadBinaryFile(path);
  HeaderEditorRun run({path});
  // True does not mean that the edit was made: a refused edit returns it too. The alert and the
  // unchanged bytes are what show the refusal.
  EXPECT_TRUE(run.ApplyToAll(Action::kAdd, Kind::kRaw, "ab", "1"));
  ASSERT_EQ(box_.Count(), 1u);
  const auto alert = box_.Alerts().front().request;
  EXPECT_EQ(alert.caption, "Error");
  EXPECT_EQ(alert.text, "Keyword contains invalid character: [a]");
  EXPECT_EQ(static_cast<int>(alert.style), 101);
  // Comparing the whole file also catches a rewrite that keeps the cards but alters padding or
  // data.
  EXPECT_EQ(testsupport::ReadBinaryFile(path), bytes);
}

TEST_F(FITSHeaderDlgTest, StepsThroughFilesAndUnitsWithWrap) {
  const std::vector<std::string> paths = {WriteTwoUnitFile("a.fits"), WriteTwoUnitFile("b.fits"),
                                          WriteTwoUnitFile("c.fits")};
  HeaderEditorRun run(paths);
  CFITSHeaderDlg& dlg = run.dlg();
  // File and unit are counted from 0 in the calls and from 1 in the texts, so (0, 0) reads as
  // [1/3] and [1/2].
  dlg.ShowFile(0, 0);
  EXPECT_EQ(dlg.GetTexts().curFile, "[1/3] a.fits");
  EXPECT_EQ(dlg.GetTexts().curHeader, "[1/2] Primary HDU");
  dlg.PrevFile();
  EXPECT_EQ(dlg.GetCurFile(), 2) << "previous of the first file is the last";
  EXPECT_EQ(dlg.GetTexts().curFile, "[3/3] c.fits");
  dlg.NextFile();
  EXPECT_EQ(dlg.GetCurFile(), 0);

  // The unit index is limited to what the file has: 3 becomes 1, the last of two.
  dlg.ShowFile(1, 3);
  EXPECT_EQ(dlg.GetCurHDU(), 1) << "an index beyond the units shows the last one";
  EXPECT_EQ(dlg.GetTexts().curHeader, "[2/2] ExtVer=[1] ExtName=[SCI]");
  EXPECT_EQ(Keywords(dlg).front(), "XTENSION");
  dlg.NextHeader();
  EXPECT_EQ(dlg.GetCurHDU(), 0) << "next of the last unit is the primary";
  dlg.PrevHeader();
  EXPECT_EQ(dlg.GetCurHDU(), 1);
  dlg.NextFile();
  EXPECT_EQ(dlg.GetCurFile(), 2);
  EXPECT_EQ(dlg.GetCurHDU(), 1) << "the unit is kept from file to file";
  // Wrapping and limiting the unit are normal steps and raise no alert.
  EXPECT_EQ(box_.Count(), 0u);

  // The file index is not limited the way the unit index is: 5 with three files leads to an alert.
  dlg.ShowFile(5, 0);
  ASSERT_EQ(box_.Count(), 1u);
  EXPECT_EQ(box_.Alerts().front().request.text, "Unable to retrieve filename of specified image");
}

TEST_F(FITSHeaderDlgTest, SortOrdersAndTheirStoredChoice) {
  const fs::path path = dir_ / "sort.fits";
  // The cards are out of order on purpose: HISTORY and COMMENT stand in the middle, two keywords
  // differ only in case, and some have no rank, so each sort order gives a different table.
  testsupport::WriteBinaryFile(
      path, testsupport::FitsHeaderBytes({testsupport::FitsValueCard("SIMPLE", "T"),
                                          testsupport::FitsValueCard("BITPIX", "8"),
                                          testsupport::FitsValueCard("NAXIS", "0"), testsupport::FitsCard("COMMENT", " c"),
                                          testsupport::FitsValueCard("zeta", "1"), testsupport::FitsCard("HISTORY", " h"),
                                          testsupport::FitsValueCard("OBSERVER", "'x'"),
                                          testsupport::FitsValueCard("ALPHA", "2"), testsupport::FitsValueCard("Zeta", "3"),
                                          testsupport::FitsValueCard("EXPTIME", "4")}));
  HeaderEditorRun run({path.string()});
  CFITSHeaderDlg& dlg = run.dlg();
  dlg.ShowFile(0, 0);
  using Names = std::vector<std::string>;
  EXPECT_EQ(Keywords(dlg), (Names{"SIMPLE", "BITPIX", "NAXIS", "COMMENT", "zeta", "HISTORY", "OBSERVER", "ALPHA", "Zeta",
                                  "EXPTIME"}));
  // Zeta comes before zeta although it stands later in the file, so the case of the letters
  // decides here and not the file order.
  dlg.SetSortOrder(kFITSHeaderSortAlphabetic);
  EXPECT_EQ(Keywords(dlg), (Names{"ALPHA", "BITPIX", "COMMENT", "EXPTIME", "HISTORY", "NAXIS", "OBSERVER", "SIMPLE", "Zeta",
                                  "zeta"}));
  dlg.SetSortOrder(kFITSHeaderSortImportance);
  // Ranked keywords first, then the others in file order, HISTORY, COMMENT.
  EXPECT_EQ(Keywords(dlg), (Names{"SIMPLE", "BITPIX", "NAXIS", "EXPTIME", "OBSERVER", "zeta", "ALPHA", "Zeta", "HISTORY",
                                  "COMMENT"}));
  // The value column keeps the quotes of a string. In ASCII the quote stands before digits and
  // letters, which puts 'x' ahead of the numbers.
  dlg.SortByColumn("Value");
  EXPECT_EQ(Keywords(dlg).front(), "OBSERVER") << "values compare as text: the quote sorts first";
  // Returning to the original order restores the file order, so sorting must not lose the position
  // of a card.
  dlg.SetSortOrder(kFITSHeaderSortOriginal);
  EXPECT_EQ(Keywords(dlg).back(), "EXPTIME");

  // The choice is stored at once and read by the next editor.
  dlg.SetSortOrder(kFITSHeaderSortImportance);
  std::string expected = testsupport::ReadBinaryFile(appData_.File("settings_fits_header.dat"));
  // The length is given because the text contains zero bytes; without it the string would end at
  // the first one. The resize then fills the rest of the 580 bytes with zeros.
  std::string handMade("\xFF\xFF\x01\x00\x02\x00\x00\x00", 8);
  handMade.resize(580, '\0');
  EXPECT_EQ(expected, handMade);
  // A second editor has no state in common with the first except the settings file, so its sort
  // order must come from there.
  HeaderEditorRun next({path.string()});
  EXPECT_EQ(next.dlg().GetSettings().sortOrder, kFITSHeaderSortImportance);

  // Another version word keeps file order.
  handMade[2] = '\x02';
  testsupport::WriteBinaryFile(appData_.File("settings_fits_header.dat"), handMade);
  HeaderEditorRun foreign({path.string()});
  EXPECT_EQ(foreign.dlg().GetSettings().sortOrder, kFITSHeaderSortOriginal);
}

TEST_F(FITSHeaderDlgTest, EditsReachTheFileAsAstropyReadsIt) {
  const fs::path original = WriteTwoUnitFile("two.fits");
  using Step = testsupport::HeaderEditStep;
  // Each case lists its steps, then the cards that may differ as unit, index and whether an
  // existing card was replaced, then the text expected for some of them. With nine cards per unit,
  // new cards start at index 9. OBSERVER is replaced at 7 in the primary, but created at 9 in the
  // extension, where the second add then rewrites it. COMMENT may repeat, so each add makes a new
  // card.
  const testsupport::HeaderEditCase cases[] = {
      {"COMMENT added twice gives two cards",
       {Step{Action::kAdd, Kind::kRaw, "COMMENT", "  by hand"}, Step{Action::kAdd, Kind::kRaw, "COMMENT", "  again"}},
       {{0, 9, false}, {0, 10, false}, {1, 9, false}, {1, 10, false}},
       {{{0, 9, false}, "COMMENT   by hand"}, {{0, 10, false}, "COMMENT   again"}, {{1, 10, false}, "COMMENT   again"}}},
      {"OBSERVER added twice keeps one card with the second value",
       {Step{Action::kAdd, Kind::kString, "OBSERVER", "Bo Ek"}, Step{Action::kAdd, Kind::kString, "OBSERVER", "Cy Ng"}},
       {{0, 7, true}, {1, 9, false}},
       {{{0, 7, true}, "OBSERVER= 'Cy Ng'"}, {{1, 9, false}, "OBSERVER= 'Cy Ng'"}}},
      {"Update of a keyword a unit lacks leaves that unit",
       {Step{Action::kUpdate, Kind::kString, "observer", "Zed"}},
       {{0, 7, true}},
       {{{0, 7, true}, "OBSERVER= 'Zed'"}}},
      {"Float, integer and boolean values",
       {Step{Action::kAdd, Kind::kFloat, "EXPTIME", "12.5"}, Step{Action::kAdd, Kind::kBoolean, "FLIPPED", "False"},
        Step{Action::kAdd, Kind::kInteger, "NCOMBINE", "42"}},
       {{0, 9, false}, {0, 10, false}, {0, 11, false}, {1, 9, false}, {1, 10, false}, {1, 11, false}},
       {{{0, 9, false}, "EXPTIME =      12.500000000000"},
        {{1, 10, false}, "FLIPPED =                    F"},
        {{0, 11, false}, "NCOMBINE=                   42"}}},
  };
  // Every case counts its indices from the unedited fixture, so the cases do not build on one
  // another.
  for (const auto& c : cases) testsupport::ExpectHeaderEditCase(original, c);
}

TEST_F(FITSHeaderDlgTest, RenameAndDeleteTouchOnlyTheirKeyword) {
  const std::string path = WriteTwoUnitFile("a.fits");
  HeaderEditorRun run({path});
  CFITSHeaderDlg& dlg = run.dlg();
  dlg.ShowFile(0, 0);
  // Choosing the OBSERVER row makes it the keyword a rename renames.
  dlg.SetValueKind(Kind::kString);
  // In file order the row number equals the card index, so row 7 is OBSERVER. The string kind set
  // before makes the value field show the text without quotes.
  dlg.OnHeaderSelectionChanged({7});
  EXPECT_EQ(dlg.GetCurKeyword(), "OBSERVER");
  EXPECT_EQ(dlg.GetTexts().newValue, "Ann Lee");
  // Kept from before the rename, to show that the value and any comment are carried over
  // unchanged.
  const std::string rest = Cards(path, 0)[7].rest;
  // A rename takes the old name from the selected row and the new one from the input. Without the
  // selection above there would be no OBSERVER to rename.
  ASSERT_TRUE(run.ApplyToAll(Action::kRename, Kind::kRaw, "OBSERVR", ""));
  EXPECT_EQ(Cards(path, 0)[7].keyword, "OBSERVR ");
  EXPECT_EQ(Cards(path, 0)[7].rest, rest);
  EXPECT_EQ(dlg.GetTexts().curKeyword, "OBSERVR") << "the typed keyword becomes the current one";

  // Delete goes by the typed keyword, not by the current one, which is OBSERVR at this point.
  ASSERT_TRUE(run.ApplyToAll(Action::kDelete, Kind::kRaw, "OBJECT", ""));
  const auto cards = Cards(path, 0);
  ASSERT_EQ(cards.size(), 8u);
  // OBJECT stood at index 6, so its removal moves OBSERVR from 7 to 6.
  EXPECT_EQ(cards[6].keyword, "OBSERVR ");
  EXPECT_EQ(Cards(path, 1).size(), 9u);
  EXPECT_EQ(box_.Count(), 0u);
}

TEST_F(FITSHeaderDlgTest, DeletesTheSelectedCardsOfTheShownUnit) {
  const std::string path = WriteTwoUnitFile("a.fits");
  HeaderEditorRun run({path});
  CFITSHeaderDlg& dlg = run.dlg();
  dlg.ShowFile(0, 1);
  // Under this order a row number is no longer a card index. The editor has to map rows back to
  // cards, or rows 1 and 2 would delete the second and third card of the file.
  dlg.SetSortOrder(kFITSHeaderSortAlphabetic);
  // Rows of the sorted table: EXTNAME is row 1, EXTVER row 2.
  ASSERT_EQ(dlg.GetItems()[1].keyword, "EXTNAME");
  ASSERT_EQ(dlg.GetItems()[2].keyword, "EXTVER");
  dlg.DeleteSelectedCards({1, 2});
  // The call starts a job and returns before it is finished. The file and the table may be
  // examined only after WaitIdle.
  EXPECT_TRUE(dlg.IsBusy());
  ASSERT_TRUE(run.WaitIdle());
  const auto cards = Cards(path, 1);
  ASSERT_EQ(cards.size(), 7u);
  // EXTNAME and EXTVER were the last two cards, so GCOUNT is now at the end.
  EXPECT_EQ(cards.back().keyword, "GCOUNT  ");
  EXPECT_EQ(Cards(path, 0).size(), 9u);
  EXPECT_EQ(dlg.GetItems().size(), 7u) << "the table shows the file as rewritten";
}

TEST_F(FITSHeaderDlgTest, AReadOnlyFileIsNamedAndTheOthersChange) {
  const std::vector<std::string> paths = {WriteTwoUnitFile("a.fits"), WriteTwoUnitFile("locked.fits"),
                                          WriteTwoUnitFile("c.fits")};
  // Without write permission the file can be read but not rewritten, which makes one of the three
  // fail in the middle of the job.
  fs::permissions(paths[1], fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string lockedBytes = testsupport::ReadBinaryFile(paths[1]);
  HeaderEditorRun run(paths);
  // One file that fails neither stops the job nor changes this result; the status line is the
  // place where the failure appears.
  ASSERT_TRUE(run.ApplyToAll(Action::kUpdate, Kind::kString, "OBJECT", "Dimorphos"));
  EXPECT_EQ(run.dlg().GetTexts().status, "Not changed (cannot be read or written): locked.fits");
  EXPECT_EQ(testsupport::ReadBinaryFile(paths[1]), lockedBytes);
  // OBJECT is at index 6, and 13 characters cover "= ", the two quotes and the nine letters
  // between them.
  for (const std::string& path : {paths[0], paths[2]}) EXPECT_EQ(Cards(path, 0)[6].rest.substr(0, 13), "= 'Dimorphos'");
  EXPECT_EQ(box_.Count(), 0u) << "the job reports in its status line, not in alerts";

  // A file that vanished is named the same way and the next edit clears the line.
  fs::remove(paths[2]);
  // The file can be written again, so the vanished one is the only name expected in the new
  // status.
  fs::permissions(paths[1], fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(run.ApplyToAll(Action::kUpdate, Kind::kString, "OBJECT", "Didymos"));
  EXPECT_EQ(run.dlg().GetTexts().status, "Not changed (cannot be read or written): c.fits");
  // The refresh makes the difference: c.fits is still gone, yet the same edit no longer names it.
  run.dlg().OnRefresh("OBJECT");
  ASSERT_TRUE(run.ApplyToAll(Action::kUpdate, Kind::kString, "OBJECT", "Didymos"));
  EXPECT_EQ(run.dlg().GetTexts().status, "");
}

TEST_F(FITSHeaderDlgTest, ARunningJobRefusesTheNextActionAndTheEntriesFollowTheFiles) {
  const std::vector<std::string> paths = {WriteTwoUnitFile("a.fits"), WriteTwoUnitFile("b.fits")};
  HeaderEditorRun run(paths);
  CFITSHeaderDlg& dlg = run.dlg();
  // The refresh builds one entry for each unit of each file, here two times two, with the value of
  // the keyword asked for.
  dlg.OnRefresh("OBSERVER");
  ASSERT_EQ(dlg.GetEntries().size(), 4u);
  // Entries run through the units of one file before the next file starts. "---" stands for a unit
  // without the keyword.
  const std::vector<std::string> files = {"1/2", "1/2", "2/2", "2/2"};
  const std::vector<std::string> units = {"1/2", "2/2", "1/2", "2/2"};
  const std::vector<std::string> values = {"Ann Lee", "---", "Ann Lee", "---"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(dlg.GetEntries()[i].fileText, files[i]);
    EXPECT_EQ(dlg.GetEntries()[i].hduText, units[i]);
    EXPECT_EQ(dlg.GetEntries()[i].value, values[i]);
  }
  dlg.SetAction(Action::kAdd);
  dlg.SetValueKind(Kind::kString);
  dlg.SetInputs("OBSERVER", "Di", "");
  // The job is still running when the next two calls arrive, as there is no wait between them.
  // Both must be refused, hence the two alerts.
  dlg.ApplyToSelected({2});  // the second file's primary unit only
  dlg.ApplyToAll();
  dlg.DeleteSelectedCards({0});
  ASSERT_EQ(box_.Count(), 2u);
  for (const auto& alert : box_.Alerts()) EXPECT_EQ(alert.request.text, "Action in progress... please wait.");
  ASSERT_TRUE(run.WaitIdle());
  // The values show that just the first job ran: had ApplyToAll gone through, entry 0 would read
  // "Di" as well, and the add would have created OBSERVER in the extension.
  EXPECT_EQ(dlg.GetEntries()[0].value, "Ann Lee");
  EXPECT_EQ(dlg.GetEntries()[2].value, "Di");
  EXPECT_EQ(dlg.GetEntries()[3].value, "---");
}

}  // namespace
