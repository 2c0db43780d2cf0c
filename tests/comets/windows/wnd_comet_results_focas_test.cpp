// The comet results-file window in the program, offscreen: opened as the comet photometry run
// opens it, filled by the run's refresh, its File menu driven (save, "Send to COBS" without the
// plug-in, lookup with the comet window's names, COBS options) and grabbed to PNG.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <string>
#include <vector>

#include "comets/comet_photometry_dlg.h"
#include "comets/focas_report.h"
#include "comets/windows/wnd_comet_photometry.h"
#include "comets/windows/wnd_comet_object.h"
#include "comets/windows/wnd_comet_results_focas.h"
#include "comets/windows/wnd_cobs_options.h"
#include "controller/comets/comet_photometry_host.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

class WndCometResultsFocasTest : public NorvexTest {
 protected:
  void TearDown() override {
    FileChooser::setPanelRunner(nullptr);
    NorvexTest::TearDown();
  }
  void Invoke(WndCometResultsFocas& wnd, const char* action) {
    MyMenuItem* item = wnd.viewMenuBar()->getMenuItemWithSelector(action);
    ASSERT_NE(item, nullptr) << action;
    EXPECT_TRUE(item->invokeIfEnabled()) << action;
    Flush();
  }
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(WndCometResultsFocasTest, ShowsTheRunsResultsAndDrivesItsFileMenu) {
  // The comet photometry window with the names the lookup takes.
  core().ShowCatalogWindow("WndCometPhotometry", true);
  Flush();
  auto* photometry = dynamic_cast<WndCometPhotometry*>(norvex().getWindow("WndCometPhotometry"));
  ASSERT_NE(photometry, nullptr);

  // What a run does: open the results windows, write the file, refresh.
  AppCoreCometPhotometryHost runHost;
  runHost.ShowResultsWindows();
  Flush();
  auto* wnd = dynamic_cast<WndCometResultsFocas*>(norvex().getWindow("WndCometResultsFocas"));
  ASSERT_NE(wnd, nullptr) << "the results-file window, not a placeholder";
  ASSERT_EQ(core().WindowLogic<CCometResultsFocasDlg>("WndCometResultsFocas"), wnd->getDlgCometResultsFocas());
  EXPECT_EQ(wnd->txtOutput()->text(), "Updating...");
  const std::string results =
      "C/2020 F3 (NEOWISE)\r\nICQ line:\r\n\r\nCOD 568\r\nOBS\r\n"
      "Radius(px)  Radius(arcmin)\r\n      3.00             0.05\r\n";
  testsupport::WriteBinaryFile(GetFocasResultsPath(), results);
  runHost.RefreshFocasResults();
  EXPECT_EQ(wnd->GetOutputText(), results) << "the file's text, CR LF line ends kept";
  EXPECT_TRUE(wnd->txtOutput()->toPlainText().startsWith("C/2020 F3 (NEOWISE)"));

  // File > Save to file... through the save panel: the text with one CR LF at its end.
  const std::string saved = appData_.File("comet report.txt");
  std::vector<FileChooserPanel> panels;
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    panels.push_back(panel);
    return std::vector<std::string>{saved};
  });
  Invoke(*wnd, "onMenuFileSaveToFile");
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].allowedExtensions, std::vector<std::string>{"txt"});
  const std::string text = testsupport::ReadBinaryFile(saved);
  EXPECT_EQ(text, results) << "a text ending in CR LF is saved with exactly one";

  // File > Send to COBS... without the plug-in installed.
  Invoke(*wnd, "onMenuFileSendToCOBS");
  EXPECT_EQ(alerts_.LastAlert(), "Error: The \"Send to COBS\" plugin is not installed.\r\nPlease install it.");

  // File > COBS Lookup... with no names typed in the comet photometry window: the lookup window
  // opens, and no lookup starts.
  Invoke(*wnd, "onMenuFileCOBSLookup");
  EXPECT_EQ(alerts_.LastAlert(), "Error: No comet specified");
  auto* lookup = dynamic_cast<WndCometObject*>(norvex().getWindow("WndCometObject"));
  ASSERT_NE(lookup, nullptr) << "the COBS lookup window, not a placeholder";
  EXPECT_FALSE(lookup->getDlgCometObject()->IsBusy());
  EXPECT_EQ(lookup->txtStatus()->text().toStdString(), "Ready");

  // File > COBS Options... opens the options window (its catalogue row places it under this one).
  Invoke(*wnd, "onMenuFileCOBSOptions");
  auto* optionsWnd = dynamic_cast<WndCOBSOptions*>(norvex().getWindow("WndCOBSOptions"));
  ASSERT_NE(optionsWnd, nullptr) << "the COBS options window, not a placeholder";
  EXPECT_EQ(optionsWnd->txtToken()->echoMode(), QLineEdit::Password) << "the token is never shown";
  EXPECT_TRUE(optionsWnd->chkDefault()->isChecked());
  EXPECT_FALSE(optionsWnd->txtToken()->isEnabled());
  // Custom without a token is refused; with one, OK saves it and closes the window.
  optionsWnd->chkCustom()->click();
  EXPECT_TRUE(optionsWnd->txtToken()->isEnabled());
  optionsWnd->btnOK()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify an authentication token.");
  optionsWnd->txtToken()->setText("0123456789abcdef0123456789abcdef01234567");
  const QImage optionsImage = GrabWindowToPng(*optionsWnd, appData_.File("wnd_cobs_options.png"));
  EXPECT_GT(optionsImage.width(), 50);
  optionsWnd->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndCOBSOptions"), nullptr) << "closed by OK";
  SETTINGS_COBS_OPTIONS options;
  ASSERT_TRUE(LoadCOBSOptions(&options));
  EXPECT_STREQ(options.token, "0123456789abcdef0123456789abcdef01234567");
  EXPECT_EQ(options.useCustomToken, 1);
  core().ShowCatalogWindow("WndCometObject", false);

  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_comet_results_focas.png"));
  EXPECT_GT(image.width(), 50);
  EXPECT_GT(image.height(), 50);

  // Closing the window: a later refresh reaches nothing.
  core().ShowCatalogWindow("WndCometResultsFocas", false);
  Flush();
  EXPECT_EQ(core().WindowLogic<CCometResultsFocasDlg>("WndCometResultsFocas"), nullptr);
  runHost.RefreshFocasResults();
  core().ShowCatalogWindow("WndCometPhotometry", false);
  Flush();
}

}  // namespace
}  // namespace windowtest
