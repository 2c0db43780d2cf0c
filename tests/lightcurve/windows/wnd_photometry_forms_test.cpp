// The photometry window's forms in the program, offscreen: a photometry report imported from its
// File menu, the three-column export's options window, each opened from its item, driven and
// grabbed to PNG; the metadata editor and the ALCDEF export form on the Eros sets; the AAVSO export.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenuBar>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/windows/wnd_export_simple.h"
#include "lightcurve/windows/wnd_photo_metadata.h"
#include "lightcurve/windows/wnd_alcdef_export.h"
#include "lightcurve/windows/wnd_aavso_export.h"
#include "support/python_reference.h"
#include "lightcurve/alcdef_reader.h"
#include "orbits/obs_codes.h"
#include "support/test_paths.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "lightcurve/windows/photometry_window_test.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

// The values that later checks rely on: the SNR of 20 becomes an error of 1/20 = 0.050 in both
// exports, the filter is read as R, and the OBSERVER line, not the CONTACT line, supplies the
// contact name. The two data lines form one set.
constexpr const char* kFormsReport =
    "OBSERVER:    J. Observer\r\n"
    "CONTACT:     Jo Observer\r\n"
    "TELESCOPE:   0.35-m SCT\r\n"
    "---------------------------------------------------------------\r\n"
    "      JD         mag     Flt   SNR    ZeroPt      Cat   Design.\r\n"
    "---------------------------------------------------------------\r\n"
    "2458500.500000  13.250 V   R   20.00    21.400  Gaia2 (433)\r\n"
    "2458500.600000  13.300 V   R   50.00    21.400  Gaia2 (433)\r\n"
    "----- end -----\r\n";

// Adds a photometry window with a known report already imported, so each test starts from the same
// two points and can state exact output.
class WndPhotometryFormsTest : public PhotometryWindowTest {
 protected:
  // The photometry window with the report imported from its File menu: one set of two points.
  WndPhotometry* OpenWithReport() {
    WndPhotometry* wnd = Open();
    if (wnd == nullptr) return nullptr;
    const std::string report = appData_.File("report.txt");
    testsupport::WriteBinaryFile(report, kFormsReport);
    // The first path answers an open panel and the second a save panel. The script must be in
    // place before the menu action, which asks for the file at once.
    ScriptPanels(report, "");
    if (!wnd->viewMenuBar()->getMenuItemWithSelector("onFileImportPhotReport")->invokeIfEnabled()) return nullptr;
    Flush();
    return wnd;
  }
};

TEST_F(WndPhotometryFormsTest, PhotReportImportedFromTheFileMenuBecomesASet) {
  WndPhotometry* wnd = OpenWithReport();
  ASSERT_NE(wnd, nullptr);
  CPhotometryDlg* dlg = wnd->getDlgPhotometry();
  ASSERT_EQ(dlg->GetSetCount(), 1);
  // The reference points into the dialog's own set list, so it is good only while that set stays
  // there.
  const PHOTOMETRY_SET& set = *dlg->Sets().Sets()[0];
  ASSERT_EQ(set.entries.size(), 2u);
  EXPECT_DOUBLE_EQ(set.entries[1]->jd, 2458500.6);
  ASSERT_NE(set.metadata, nullptr);
  EXPECT_STREQ(set.metadata->contactName, "J. Observer");
  // The report has no facility line, so the import fills in this word itself.
  EXPECT_STREQ(set.metadata->facility, "unspecified");
  ASSERT_EQ(alerts_.Count(), 1u);
  // rfind with position 0 tests for a prefix, which leaves the rest of the long note free to
  // change.
  EXPECT_EQ(alerts_.LastAlert().rfind("Import OK: Note: Because PhotReport format", 0), 0u) << alerts_.LastAlert();
  // The import goes through a converted ALCDEF file, which stays behind in the application-data
  // folder.
  EXPECT_TRUE(std::filesystem::exists(appData_.File("phot_report_converted_to_alcdef.txt")));
}

TEST_F(WndPhotometryFormsTest, ExportSimpleFromItsItemSavesTheChoiceAndWritesTheColumns) {
  WndPhotometry* wnd = OpenWithReport();
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onFileExportDateMagErr")->invokeIfEnabled());
  Flush();
  // The lookup is by window name, and the cast gives null for a window of another class as well as
  // for no window.
  auto* form = dynamic_cast<WndExportSimple*>(norvex().getWindow("WndExportSimple"));
  ASSERT_NE(form, nullptr) << "the options window, not a placeholder";
  EXPECT_EQ(form->window()->frameAutosaveName(), "autosave_wnd_export_simple");
  // No settings file: tab, JD, offsets applied, normalised off.
  EXPECT_TRUE(form->chkTab()->isChecked());
  EXPECT_TRUE(form->chkJD()->isChecked());
  EXPECT_TRUE(form->chkApplyOffsets()->isChecked());
  EXPECT_FALSE(form->chkUseNormalized()->isChecked());
  const QImage image = GrabWindowToPng(*form, appData_.File("wnd_export_simple.png"));
  EXPECT_GT(image.width(), 50);

  // Cancel after a change saves nothing.
  form->chkComma()->click();
  EXPECT_TRUE(form->chkComma()->isChecked());
  form->btnCancel()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndExportSimple"), nullptr);
  const std::string settingsPath = appData_.File("settings_export_simple.dat");
  // No settings file existed before, so its absence shows that Cancel did not write even the
  // defaults.
  EXPECT_FALSE(std::filesystem::exists(settingsPath));

  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onFileExportDateMagErr")->invokeIfEnabled());
  Flush();
  form = dynamic_cast<WndExportSimple*>(norvex().getWindow("WndExportSimple"));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->chkTab()->isChecked()) << "the cancelled choice is lost";
  form->chkComma()->click();
  form->chkUnix()->click();
  // This box starts checked, so the click turns the offsets off; the two clicks before it select
  // comma and UNIX time in place of tab and JD.
  form->chkApplyOffsets()->click();
  const std::string out = appData_.File("columns.txt");
  ScriptPanels("", out);
  alerts_.QueueAnswers({1});  // do not open the file
  form->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndExportSimple"), nullptr);
  // The settings file is compared whole: its length must be 76 bytes and the bytes not set below
  // must be zero. A change in the layout of the saved record has to be matched here.
  std::vector<uint8_t> expected(76, 0);
  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x20000);
  expected[4] = 0;
  testsupport::PutBytesAt<int32_t>(expected, 8, 2);
  testsupport::PutBytesAt<int32_t>(expected, 12, 2);
  EXPECT_EQ(testsupport::ReadBytes(settingsPath), expected);
  // UNIX time of JD 2458500.5 is 1547683200 (2019-01-17 00:00 UTC).
  const std::vector<std::string> lines = testsupport::ReadFileLines(out);
  // One heading line and the two points. Lines are split at the line feed, so the carriage return
  // stays at the end of each.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "TS,MAG,ERR\r");
  // The time is (2458500.5 - 2440587.5) days * 86400 = 1547683200 seconds; the error is 1/SNR =
  // 1/20.
  EXPECT_EQ(lines[1], "1547683200.00,+13.250,+0.050\r");
}

}  // namespace
}  // namespace windowtest

namespace windowtest {
namespace {

// Works on nine imported sets, so that a test can tell the sets an edit reached from those it must
// leave alone. The editor takes its text when it opens but applies it to the selection at saving,
// which is why SelectRows and OpenEditor are separate steps.
class WndPhotoMetadataTest : public PhotometryWindowTest {
 protected:
  // The photometry window holding the nine Eros sets.
  WndPhotometry* OpenWithEros() {
    WndPhotometry* wnd = Open();
    if (wnd == nullptr) return nullptr;
    ScriptPanels((testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt").string(), "");
    wnd->viewMenuBar()->getMenuItemWithSelector("onFileImportALCDEF")->invokeIfEnabled();
    // The scripted panel is removed after the import, so a later file panel cannot be answered
    // with the same path by accident.
    FileChooser::setPanelRunner(nullptr);
    Flush();
    return wnd;
  }
  static void SelectRows(WndPhotometry& wnd, std::vector<int> rows) {
    // The loop adds one row at a time to the selection, so the old selection has to go first;
    // otherwise rows from an earlier call would stay selected.
    wnd.tableSets()->clearSelection();
    for (int row : rows) {
      wnd.tableSets()->selectionModel()->select(wnd.tableSets()->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    Flush();
  }
  WndPhotoMetadata* OpenEditor(WndPhotometry& wnd) {
    wnd.performMenuAction("onMenuViewEditMetadata");
    Flush();
    return dynamic_cast<WndPhotoMetadata*>(norvex().getWindow("WndPhotoMetadata"));
  }
  static std::string Facility(const WndPhotometry& wnd, int set) {
    // The index must be below the set count and the set must have metadata; neither is checked
    // here.
    return wnd.getDlgPhotometry()->Sets().Sets()[static_cast<size_t>(set)]->metadata->facility;
  }
  // The text without its lines holding `key`.
  static std::string WithoutLine(const std::string& text, const std::string& key) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      // The line keeps its line feed, so the kept lines join up unchanged. The last line may have
      // none: npos + 1 would wrap to 0 and the loop would never end, hence the separate case.
      end = end == std::string::npos ? text.size() : end + 1;
      const std::string line = text.substr(at, end - at);
      // Only the start of a line is compared. From "A=1\nB=2\nC=3" the key "B=" leaves "A=1\nC=3".
      if (line.rfind(key, 0) != 0) out += line;
      at = end;
    }
    return out;
  }
};

TEST_F(WndPhotoMetadataTest, EditedErosMetadataGoesToTheSetsSelectedAtSaving) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndPhotometry* wnd = OpenWithEros();
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->getDlgPhotometry()->GetSetCount(), 9);
  SelectRows(*wnd, {0, 2});
  WndPhotoMetadata* editor = OpenEditor(*wnd);
  ASSERT_NE(editor, nullptr) << "the metadata editor, not a placeholder";
  EXPECT_EQ(editor->window()->frameAutosaveName(), "autosave_wnd_photo_metadata");
  const std::string text = editor->txtMetadata()->toPlainText().toStdString();
  EXPECT_EQ(text.rfind("STARTMETADATA\n", 0), 0u) << text;
  // The line feeds on both sides make sure a whole line matches and not part of a longer value.
  // ENDMETADATA has none after it because it may end the text.
  for (const char* line : {"\nOBJECTNUMBER=433\n", "\nMPCCODE=V38\n", "\nCONTACTNAME=T. Lister\n",
                           "\nFACILITY=Las Cumbres Observatory\n", "\nSESSIONDATE=2019-01-12\n", "\nENDMETADATA"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  const QImage image = GrabWindowToPng(*editor, appData_.File("wnd_photo_metadata.png"));
  EXPECT_GT(image.width(), 50);

  // Without the STARTMETADATA line nothing is applied and the editor stays open.
  editor->txtMetadata()->setPlainText(QString::fromStdString(WithoutLine(text, "STARTMETADATA")));
  editor->btnSaveChanges()->click();
  Flush();
  // Comparing the pointer shows that the same editor is still open, not a new one.
  ASSERT_EQ(norvex().getWindow("WndPhotoMetadata"), editor);
  EXPECT_EQ(Facility(*wnd, 0), "Las Cumbres Observatory");

  // The sets selected at saving, not the one shown, lose the deleted line's field.
  SelectRows(*wnd, {0, 1, 3});
  editor->txtMetadata()->setPlainText(QString::fromStdString(WithoutLine(text, "FACILITY=")));
  editor->btnSaveChanges()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndPhotoMetadata"), nullptr) << "closed after saving";
  // The editor was opened with sets 0 and 2 selected, and the selection was then changed to 0, 1
  // and 3. Set 2 therefore keeps its facility although it was selected at opening, while 1 and 3
  // lose theirs.
  for (int set : {0, 1, 3}) EXPECT_EQ(Facility(*wnd, set), "") << set;
  for (int set : {2, 4}) EXPECT_EQ(Facility(*wnd, set), "Las Cumbres Observatory") << set;
  // A field that is still in the text survives; only the one whose line was deleted becomes empty.
  EXPECT_STREQ(wnd->getDlgPhotometry()->Sets().Sets()[1]->metadata->contactName, "T. Lister");

  // Two blocks: only the first is applied.
  SelectRows(*wnd, {5});
  editor = OpenEditor(*wnd);
  ASSERT_NE(editor, nullptr);
  const std::string second = "STARTMETADATA\nFACILITY=Second Site\nENDMETADATA\n";
  editor->txtMetadata()->setPlainText(editor->txtMetadata()->toPlainText() + "\n" + QString::fromStdString(second));
  editor->btnSaveChanges()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndPhotoMetadata"), nullptr);
  // Had the second block been applied as well, the facility would now be "Second Site".
  EXPECT_EQ(Facility(*wnd, 5), "Las Cumbres Observatory");
}

TEST_F(WndPhotoMetadataTest, CancelChangesNothing) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndPhotometry* wnd = OpenWithEros();
  ASSERT_NE(wnd, nullptr);
  SelectRows(*wnd, {0});
  WndPhotoMetadata* editor = OpenEditor(*wnd);
  ASSERT_NE(editor, nullptr);
  // This is a complete block that saving would accept, so the unchanged facility below is due to
  // Cancel.
  editor->txtMetadata()->setPlainText("STARTMETADATA\nFACILITY=Other\nENDMETADATA\n");
  editor->btnCancel()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndPhotoMetadata"), nullptr);
  EXPECT_EQ(Facility(*wnd, 0), "Las Cumbres Observatory");
}

}  // namespace
}  // namespace windowtest

namespace windowtest {
namespace {

class WndALCDEFExportTest : public PhotometryWindowTest {};

TEST_F(WndALCDEFExportTest, ErosSiteFromV38ReachesEveryExportedBlock) {
  NORVEX_REQUIRE_SHARED_DATA();
  // The observatory list is put where the program looks for it; the button that fills the site
  // from the MPC code needs it to find V38.
  testsupport::WriteBinaryFile(GetObsCodesFilePath(),
                               testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "obscodes/ObsCodes.html"));
  WndPhotometry* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // No sets: the form does not open.
  wnd->performMenuAction("onFileExportALCDEF");
  Flush();
  EXPECT_EQ(alerts_.LastAlert(), "Error: No sets to be exported.");
  EXPECT_EQ(norvex().getWindow("WndALCDEFExport"), nullptr);

  ScriptPanels((testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt").string(), "");
  wnd->viewMenuBar()->getMenuItemWithSelector("onFileImportALCDEF")->invokeIfEnabled();
  Flush();
  ASSERT_EQ(wnd->getDlgPhotometry()->GetSetCount(), 9);
  wnd->performMenuAction("onFileExportALCDEF");
  Flush();
  auto* form = dynamic_cast<WndALCDEFExport*>(norvex().getWindow("WndALCDEFExport"));
  ASSERT_NE(form, nullptr) << "the export form, not a placeholder";
  EXPECT_EQ(form->window()->frameAutosaveName(), "autosave_wnd_alcdef_export");
  // Loaded from the first set.
  EXPECT_EQ(form->txtContactName()->text(), "T. Lister");
  EXPECT_EQ(form->txtMPC_Code()->text(), "V38");
  // The three names stand in one OBSERVERS value, so they form a single row and are not split at
  // the semicolons.
  ASSERT_EQ(form->getArrItems().size(), 1u);
  EXPECT_EQ(form->getArrItems()[0].Observer, "T. Lister; J. Chatelain; E. Gomez");
  EXPECT_TRUE(form->chkAllowSharing()->isChecked());
  EXPECT_TRUE(form->chkSubmitPDS()->isChecked());
  EXPECT_FALSE(form->chkRevisedData()->isChecked());

  form->btnApplyFromMPC()->click();
  EXPECT_EQ(form->txtObsName()->text(), "McDonald Observatory-LCO ELP Aqawan A #1");
  // The form shows the longitude without a sign and keeps the direction in the West box; the
  // exported value below is negative, -104.01507.
  EXPECT_EQ(form->txtLon()->text(), "104.015070");
  EXPECT_TRUE(form->chkLonWest()->isChecked());
  EXPECT_TRUE(form->chkLatNorth()->isChecked());

  form->txtObserverName()->setText("A. Second");
  form->btnAdd()->click();
  EXPECT_EQ(form->txtObserverName()->text(), "");
  ASSERT_EQ(form->tableObservers()->rowCount(), 2);
  // Column 0 is a running row number, so the added observer gets 2.
  EXPECT_EQ(form->tableObservers()->item(1, 0)->text(), "2");
  // The empty middle line is there to be dropped: the export must give two COMMENT lines, not
  // three.
  form->txtComments()->setPlainText("Session one\n\nRe-reduced");
  form->chkRevisedData()->click();
  const QImage image = GrabWindowToPng(*form, appData_.File("wnd_alcdef_export.png"));
  EXPECT_GT(image.width(), 50);

  const std::string out = appData_.File("eros_export.txt");
  ScriptPanels("", out);
  form->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndALCDEFExport"), nullptr) << "closed after the export";
  AlcdefBlockList blocks;
  // Reading the file back with the program's own reader checks the values as an import would see
  // them.
  ASSERT_TRUE(ReadAlcdefFile(out, &blocks));
  ASSERT_EQ(blocks.size(), 9u);
  // The form was filled from the first set alone, yet its values must reach all nine blocks.
  for (const auto& block : blocks) {
    EXPECT_DOUBLE_EQ(block->meta.obsLongitude, -104.01507);
    EXPECT_STREQ(block->meta.facility, "McDonald Observatory-LCO ELP Aqawan A #1");
    // Each observer row becomes its own OBSERVERS line, joined by CR LF with none at the end.
    EXPECT_STREQ(block->meta.observers, "OBSERVERS=T. Lister; J. Chatelain; E. Gomez\r\nOBSERVERS=A. Second");
    EXPECT_STREQ(block->meta.comment, "COMMENT=Session one\r\nCOMMENT=Re-reduced");
    EXPECT_EQ(block->meta.revisedData, 1);
  }
}

}  // namespace
}  // namespace windowtest

namespace windowtest {
namespace {

class WndAAVSOExportTest : public PhotometryWindowTest {};

TEST_F(WndAAVSOExportTest, ExportFromItsItemToAFileAndToTheTransformsWindow) {
  WndPhotometry* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const std::string report = appData_.File("report.txt");
  testsupport::WriteBinaryFile(report, kFormsReport);
  ScriptPanels(report, "");
  wnd->viewMenuBar()->getMenuItemWithSelector("onFileImportPhotReport")->invokeIfEnabled();
  Flush();
  ASSERT_EQ(wnd->getDlgPhotometry()->GetSetCount(), 1);
  wnd->viewMenuBar()->getMenuItemWithSelector("onFileExportAAVSO")->invokeIfEnabled();
  Flush();
  auto* form = dynamic_cast<WndAAVSOExport*>(norvex().getWindow("WndAAVSOExport"));
  ASSERT_NE(form, nullptr) << "the AAVSO export window, not a placeholder";
  EXPECT_EQ(form->window()->frameAutosaveName(), "autosave_wnd_aavso_export");
  EXPECT_EQ(form->txtFilter()->text(), "R") << "the set's automatic filter";
  EXPECT_FALSE(form->txtFilter()->isEnabled());
  EXPECT_FALSE(form->txtLon()->isEnabled());
  form->chkAirmass()->click();
  EXPECT_TRUE(form->txtLon()->isEnabled());
  // The second click switches airmass off again, so the export below does not need a site.
  form->chkAirmass()->click();

  // One answer for each of the four Export clicks below; the last goes to the question after a
  // successful export and declines to open the file.
  alerts_.QueueAnswers({1, 1, 1, 1});
  form->btnExport()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify the AAVSO observer code.");
  form->txtObsCode()->setText("XYZ");
  // The fields of the export are separated by commas, so a comma inside the identifier would shift
  // those after it.
  form->txtStarIdent()->setText("433, Eros");
  form->btnExport()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: 'AAVSO star identifier' must not contain a comma or a line break.");
  form->txtStarIdent()->setText("433 Eros");
  form->chkChartOverride()->click();
  EXPECT_TRUE(form->txtChartIdent()->isEnabled());
  form->txtChartIdent()->setText(QString(21, 'c'));
  form->btnExport()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Chart identifier must not exceed 20 characters.");
  // The earlier refusals must not save the settings; the file appears only with the successful
  // export.
  EXPECT_FALSE(std::filesystem::exists(appData_.File("settings_export_aavso.dat")));
  // Exactly 20 characters is still accepted; 21 was refused above.
  form->txtChartIdent()->setText(QString(20, 'c'));
  const std::string out = appData_.File("aavso.txt");
  ScriptPanels("", out);
  const size_t before = alerts_.Count();
  form->btnExport()->click();
  ASSERT_EQ(alerts_.Count(), before + 1);
  EXPECT_EQ(alerts_.LastAlert(), "Success: Export OK; would you like to open the file for viewing?");
  EXPECT_TRUE(std::filesystem::exists(appData_.File("settings_export_aavso.dat")));
  const std::vector<std::string> lines = testsupport::ReadFileLines(out);
  // Seven heading lines and two points, so index 7 is the first point.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[7], "433 Eros,2458500.500000,13.250,0.050,R,NO,STD,na,na,na,na,na,na," + std::string(20, 'c') + ",na\r");
  const platform::ChildResult csv =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "lightcurve" / "aavso_field_counts.py", {out});
  ASSERT_TRUE(csv.exited && csv.exitStatus == 0) << csv.err;
  // A separate script counts the fields of each data row: 7 up to STD, six "na", the chart and a
  // last "na" make 15.
  EXPECT_EQ(csv.out, "15\n15\n");
  const QImage image = GrabWindowToPng(*form, appData_.File("wnd_aavso_export.png"));
  EXPECT_GT(image.width(), 50);

  // The form is still open after the export, unlike the other export forms. This button asks for
  // no path: it writes to a fixed name in the application-data folder and opens the transforms
  // window.
  form->btnExportTransformations()->click();
  Flush();
  EXPECT_TRUE(std::filesystem::exists(appData_.File("aavso_export.txt")));
  EXPECT_NE(norvex().getWindow("WndApplyTransforms"), nullptr);
}

}  // namespace
}  // namespace windowtest
