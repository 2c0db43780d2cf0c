// The standard-pairs window offscreen over the real main object: opened from
// the generate- transforms window's Transforms > "Generate from Measurements"
// over measurements loaded there, the pop-ups, Refresh with new limits and
// Restore; grabbed to PNG.
#include "transforms/windows/wnd_std_mag_pairs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstring>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"
#include "transforms/std_measurement_file.h"
#include "transforms/transform_names.h"
#include "transforms/windows/wnd_generate_transforms.h"

namespace windowtest {
namespace {

STD_MEASUREMENT Star(int filter, double date, double stdMag, double instMag,
                     double dec) {
  STD_MEASUREMENT m;
  std::memset(&m, 0, sizeof m);
  m.filter = filter, m.date = date, m.stdMag = stdMag, m.instMag = instMag,
  m.ra = 10.0, m.dec = dec;
  m.errStd = 0.01, m.errInst = 0.005, m.snr = 200, m.adu = 1000;
  return m;
}

class WndStdMagPairsTest : public NorvexTest {
protected:
  void TearDown() override {
    for (const char *name : {"WndStdMagPairs", "WndGenerateTransforms"})
      core().ShowCatalogWindow(name, false);
    Flush();
    NorvexTest::TearDown();
  }
  testsupport::TempDir dir_;
};

TEST_F(WndStdMagPairsTest,
       GenerateFromMeasurementsShowsThePairsOfTheLoadedMeasurements) {
  // Three B-V stars whose instrumental colour is 0.9 of the standard colour
  // plus 0.5.
  std::vector<STD_MEASUREMENT> measured;
  const double colours[] = {0.2, 0.6, 1.1};
  for (int i = 0; i < 3; ++i) {
    measured.push_back(Star(kFilterB, 1000, 11 + colours[i],
                            -10 + 0.9 * colours[i] + 0.5, 20 + 0.01 * i));
    measured.push_back(Star(kFilterV, 1060, 11, -10, 20 + 0.01 * i));
  }
  const auto path = dir_ / "measurements.txt";
  testsupport::WriteBinaryFile(path, FormatStdMeasurements(measured));

  core().ShowCatalogWindow("WndGenerateTransforms", true);
  Flush();
  auto *generate = dynamic_cast<WndGenerateTransforms *>(
      core().FindWindow("WndGenerateTransforms"));
  ASSERT_NE(generate, nullptr);
  ASSERT_TRUE(
      generate->getDlgGenerateTransforms()->LoadStdMeasurements(path.string()));
  ASSERT_EQ(generate->getDlgGenerateTransforms()->GetMeasurements().size(), 6u);
  generate->performMenuAction("onTransformsGenerateFromMeasurements");
  Flush();

  auto *wnd =
      dynamic_cast<WndStdMagPairs *>(core().FindWindow("WndStdMagPairs"));
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->getDlgStdMagPairs(), nullptr);
  EXPECT_EQ(wnd->comboHorz()->count(), 1);
  EXPECT_EQ(wnd->comboHorz()->currentText(), "B-V");
  EXPECT_EQ(wnd->comboVert()->count(), 3);
  EXPECT_EQ(wnd->comboSize()->currentText(), "3");
  ASSERT_EQ(wnd->tablePairs()->rowCount(), 3);
  EXPECT_EQ(wnd->tablePairs()->item(2, 2)->text(), "1.1000");
  EXPECT_EQ(wnd->tablePairs()->item(2, 3)->text(), "1.4900");
  EXPECT_NEAR(wnd->getDlgStdMagPairs()->LastFit().slope, 0.9, 1e-9);
  EXPECT_TRUE(wnd->txtTitle()->text().contains("Slope: 0.900   R2: 1.000"));

  // SNR 200 is above a maximum of 150: every pair leaves the table; the limit
  // is stored.
  wnd->txtMinSNR()->setText("10");
  wnd->window()->findChildren<QLineEdit *>()[1]->setText("150");
  wnd->btnRefresh()->click();
  EXPECT_EQ(wnd->tablePairs()->rowCount(), 0);

  // Opening again builds afresh with the stored limits.
  generate->performMenuAction("onTransformsGenerateFromMeasurements");
  Flush();
  wnd = dynamic_cast<WndStdMagPairs *>(core().FindWindow("WndStdMagPairs"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtMinSNR()->text(), "10.00");
  EXPECT_EQ(wnd->tablePairs()->rowCount(), 0);
  wnd->txtMinSNR()->setText("50");
  wnd->window()->findChildren<QLineEdit *>()[1]->setText("900");
  wnd->btnRefresh()->click();
  ASSERT_EQ(wnd->tablePairs()->rowCount(), 3);

  const QImage grabbed =
      GrabWindowToPng(*wnd, (dir_ / "std_mag_pairs.png").string());
  EXPECT_GT(grabbed.width(), 300);
}

} // namespace
} // namespace windowtest
