// The photometry window's forms in the program, offscreen: a photometry report imported from its
// File menu, the three-column export's options window, each opened from its item, driven and
// grabbed to PNG.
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
#include "lightcurve/windows/wnd_photometry.h"
#include "lightcurve/windows/photometry_window_test.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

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

class WndPhotometryFormsTest : public PhotometryWindowTest {
 protected:
  // Open panels choose openPath, save panels savePath.
  void ScriptPanels(const std::string& openPath, const std::string& savePath) {
    FileChooser::setPanelRunner([=](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
      return std::vector<std::string>{panel.kind == FileChooserPanel::Kind::kSave ? savePath : openPath};
    });
  }
  // The photometry window with the report imported from its File menu: one set of two points.
  WndPhotometry* OpenWithReport() {
    WndPhotometry* wnd = Open();
    if (wnd == nullptr) return nullptr;
    const std::string report = appData_.File("report.txt");
    testsupport::WriteBinaryFile(report, kFormsReport);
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
  const PHOTOMETRY_SET& set = *dlg->Sets().Sets()[0];
  ASSERT_EQ(set.entries.size(), 2u);
  EXPECT_DOUBLE_EQ(set.entries[1]->jd, 2458500.6);
  ASSERT_NE(set.metadata, nullptr);
  EXPECT_STREQ(set.metadata->contactName, "J. Observer");
  EXPECT_STREQ(set.metadata->facility, "unspecified");
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.LastAlert().rfind("Import OK: Note: Because PhotReport format", 0), 0u) << alerts_.LastAlert();
  EXPECT_TRUE(std::filesystem::exists(appData_.File("phot_report_converted_to_alcdef.txt")));
}

TEST_F(WndPhotometryFormsTest, ExportSimpleFromItsItemSavesTheChoiceAndWritesTheColumns) {
  WndPhotometry* wnd = OpenWithReport();
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onFileExportDateMagErr")->invokeIfEnabled());
  Flush();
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
  EXPECT_FALSE(std::filesystem::exists(settingsPath));

  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onFileExportDateMagErr")->invokeIfEnabled());
  Flush();
  form = dynamic_cast<WndExportSimple*>(norvex().getWindow("WndExportSimple"));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->chkTab()->isChecked()) << "the cancelled choice is lost";
  form->chkComma()->click();
  form->chkUnix()->click();
  form->chkApplyOffsets()->click();
  const std::string out = appData_.File("columns.txt");
  ScriptPanels("", out);
  alerts_.QueueAnswers({1});  // do not open the file
  form->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndExportSimple"), nullptr);
  std::vector<uint8_t> expected(76, 0);
  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x20000);
  expected[4] = 0;
  testsupport::PutBytesAt<int32_t>(expected, 8, 2);
  testsupport::PutBytesAt<int32_t>(expected, 12, 2);
  EXPECT_EQ(testsupport::ReadBytes(settingsPath), expected);
  // UNIX time of JD 2458500.5 is 1547683200 (2019-01-17 00:00 UTC).
  const std::vector<std::string> lines = testsupport::ReadFileLines(out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "TS,MAG,ERR\r");
  EXPECT_EQ(lines[1], "1547683200.00,+13.250,+0.050\r");
}

}  // namespace
}  // namespace windowtest
