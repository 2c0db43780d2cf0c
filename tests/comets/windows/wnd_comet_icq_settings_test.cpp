// The ICQ report settings window in the program, offscreen: opened from the comet photometry
// window's "ICQ Settings..." button, its combos filled from the resource lists, a choice writing its
// code, the four lists downloaded from a loopback HTTPS stand-in of the COBS service, OK saving the
// record, and the grab.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "comets/comet_icq_settings_dlg.h"
#include "comets/windows/wnd_comet_icq_settings.h"
#include "comets/windows/wnd_comet_photometry.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"

namespace windowtest {
namespace {

// "<prefix><i>\t<title> <i>" lines.
std::string ICQWindowListText(const std::string& prefix, const std::string& title, int count) {
  // Every line ends in a newline, the last one too, and the text is later compared byte for byte
  // with the stored download. For "ch", "chip" and 6 it runs from "ch1\tchip 1\n" to "ch6\tchip
  // 6\n".
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\t" + title + " " + std::to_string(i) + "\n";
  return text;
}

// Picks the list by the "icq_list" value in the request target. The trailing "&" makes the name
// match whole, so another parameter has to follow it in the query. Codes start with the first two
// letters of the list name: "camera" gives "ca1\tcamera 1". A target naming none of the four lists
// gets a 404.
testsupport::HttpReply ServeICQList(const testsupport::HttpRequest& request) {
  for (const char* list : {"inst_type", "method", "camera", "chip"}) {
    if (request.target.find(std::string("icq_list=") + list + "&") != std::string::npos)
      return testsupport::TextReply(200, ICQWindowListText(std::string(list).substr(0, 2), list, 6));
  }
  return testsupport::TextReply(404, "");
}

class WndCometICQSettingsTest : public NorvexTest {
 protected:
  // The test can stop early at a failed ASSERT with either window still open, so both are closed
  // and the events flushed before the base fixture is torn down.
  void TearDown() override {
    core().ShowCatalogWindow("WndCometICQSettings", false);
    core().ShowCatalogWindow("WndCometPhotometry", false);
    Flush();
    NorvexTest::TearDown();
  }
  testsupport::RecordingMessageBox alerts_;
  // Must stay declared before host_, whose initializer calls server_.Host(); members are built in
  // declaration order and destroyed in reverse.
  testsupport::HttpsTestServer server_{ServeICQList};
  testsupport::ScopedEnv host_{"NORVEX_COBS_HOST", server_.Host()};
};

TEST_F(WndCometICQSettingsTest, OpenedFromTheCometPhotometryWindowDownloadsAndSaves) {
  core().ShowCatalogWindow("WndCometPhotometry", true);
  Flush();
  auto* photometry = dynamic_cast<WndCometPhotometry*>(norvex().getWindow("WndCometPhotometry"));
  ASSERT_NE(photometry, nullptr);
  photometry->button("onUpdateICQSettings")->click();
  Flush();
  auto* wnd = dynamic_cast<WndCometICQSettings*>(norvex().getWindow("WndCometICQSettings"));
  ASSERT_NE(wnd, nullptr) << "the ICQ settings window, not a placeholder";
  CCometICQSettingsDlg* dlg = wnd->getDlgCometICQSettings();
  // The window and the core must hand out the same logic object, or the checks through dlg would
  // not describe what the window shows.
  ASSERT_EQ(core().WindowLogic<CCometICQSettingsDlg>("WndCometICQSettings"), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_comet_icq_settings");

  // The resource lists with the defaults selected.
  EXPECT_EQ(wnd->field(ICQField::kObserver)->text(), "XXX");
  EXPECT_EQ(wnd->field(ICQField::kCamera)->text(), "ZMP");
  QComboBox* camera = wnd->comboList(ICQListKind::kCamera);
  ASSERT_GE(camera->count(), 5);
  EXPECT_EQ(camera->currentText(), "CMOS camera, monochrome");
  EXPECT_EQ(wnd->comboCalibration()->count(), 7);
  EXPECT_EQ(wnd->comboCalibration()->currentText(), "Auto (uses CALSTAT keyword)");

  // A choice writes its code into the field.
  camera->setCurrentIndex(2);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent by
  // hand after the index is set.
  emit camera->activated(2);
  EXPECT_EQ(wnd->field(ICQField::kCamera)->text().toStdString(), dlg->GetList(ICQListKind::kCamera)[2].code);
  wnd->comboCalibration()->setCurrentIndex(6);
  emit wnd->comboCalibration()->activated(6);
  // A click toggles the box, so the check below also relies on it starting unchecked.
  wnd->check(ICQCheck::kIncludeMagErr)->click();
  EXPECT_TRUE(wnd->check(ICQCheck::kIncludeMagErr)->isChecked());

  // Fresh lists from the service.
  wnd->btnCheckICQ()->click();
  // Read before any events are pumped: the click itself must already have put text in the progress
  // field.
  EXPECT_FALSE(wnd->field(ICQField::kDownloadProgress)->text().isEmpty());
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsDownloading(); }, 60));
  EXPECT_EQ(alerts_.LastAlert(), "Info: Download OK");
  // One request per list, with no repeats.
  EXPECT_EQ(server_.Requests().size(), 4u);
  // The served six entries have replaced the resource list. The combo shows the part after the
  // tab, "camera 1", not the code "ca1".
  EXPECT_EQ(camera->count(), 6);
  EXPECT_EQ(camera->itemText(0), "camera 1");
  EXPECT_EQ(testsupport::ReadBinaryFile(ICQListDownloadedPath(ICQListKind::kChip)),
            ICQWindowListText("ch", "chip", 6));

  wnd->field(ICQField::kObserver)->setText("ABC01");
  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_comet_icq_settings.png"));
  EXPECT_GT(image.width(), 50);
  EXPECT_GT(image.height(), 50);

  // An empty chip is refused; then OK saves and closes.
  const QString chip = wnd->field(ICQField::kChip)->text();
  // The previous chip was kept above so that the second OK differs from the refused one only in
  // this field.
  wnd->field(ICQField::kChip)->setText("");
  wnd->btnOK()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify chip");
  ASSERT_NE(norvex().getWindow("WndCometICQSettings"), nullptr);
  wnd->field(ICQField::kChip)->setText(chip);
  // Taken from the field just before saving, since the lists were replaced after the camera was
  // chosen.
  const std::string cameraCode = wnd->field(ICQField::kCamera)->text().toStdString();
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndCometICQSettings"), nullptr) << "closed by OK";
  SETTINGS_COMET_ICQ saved;
  ASSERT_TRUE(LoadCometICQSettings(&saved));
  EXPECT_STREQ(saved.observer, "ABC01");
  EXPECT_EQ(saved.camera, cameraCode);
  // The calibration is stored as the combo index, here the last of the seven entries.
  EXPECT_EQ(saved.calibration, 6);
  EXPECT_TRUE(saved.includeMagErr);
}

}  // namespace
}  // namespace windowtest
