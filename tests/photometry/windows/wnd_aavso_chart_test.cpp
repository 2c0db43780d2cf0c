// The AAVSO chart window offscreen through the real program against an HTTPS stand-in on
// 127.0.0.1: Photometry > "Download AAVSO chart..." asks for the chart of the first image, the
// identifier and the chart's stars inside the image fill the window, the stars become the
// catalogue's photometric stars, the active comparison stars take the chart identifier, and the
// window is grabbed to PNG.
#include "photometry/windows/wnd_aavso_chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>

#include "astrometry/catalog_star_list.h"
#include "controller/photometry/comp_stars_active_host.h"
#include "core/format_text.h"
#include "core/sexagesimal.h"
#include "photometry/comp_stars_active_dlg.h"
#include "photometry/windows/comp_star_windows_fixture.h"
#include "support/https_test_server.h"
#include "support/scoped_env.h"
#include "ui/windows/my_table_view.h"

namespace {

using testsupport::HttpRequest;

class WndAAVSOChartTest : public phototest::CompStarWindowsTest {};

TEST_F(WndAAVSOChartTest, DownloadFromTheViewerFillsTheWindowAndTheCatalogue) {
  double ra = 0, dec = 0;
  testsupport::SolvedFrameSkyOf(frame_, 40.5, 14.5, &ra, &dec);
  char raText[kRADecTextSize], decText[kRADecTextSize];
  FormatRADec(raText, true, true, false, false, ra);
  FormatRADec(decText, false, true, false, false, dec);
  const std::string xml = FormatText(
      "<chart><photometry><auid>000-BCD-123</auid><ra>%s</ra><dec>%s</dec><label>110</label>"
      "<bands><band>V</band><mag>11.012</mag><error>0.02</error><band>B</band><mag>11.512</mag><error>0.03</error>"
      "</bands></photometry></chart>",
      raText, decText);
  testsupport::HttpsTestServer server([&](const HttpRequest& r) {
    if (r.target.starts_with("/vsp/photometry/")) {
      return testsupport::TextReply(200, "Report this sequence as <strong>X12345ABC</strong>");
    }
    if (r.target == "/vsp/api/chart/X12345ABC/?format=xml") return testsupport::TextReply(200, xml);
    return testsupport::TextReply(404, "");
  });
  testsupport::ScopedEnv vsp("NORVEX_VSP_HOST", server.Host());
  LoadCatalogue();
  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onPhotometryDownloadAavso");
  Flush();
  auto* wnd = dynamic_cast<WndAAVSOChart*>(core().FindWindow("WndAAVSOChart"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_aavso_chart");
  EXPECT_EQ(wnd->txtFOVLimit()->text(), "180.0");
  ASSERT_TRUE(PumpUntil([&] { return wnd->tableStars()->rowCount() == 1; }, 60));
  EXPECT_EQ(wnd->txtChartID()->text(), "X12345ABC");
  EXPECT_EQ(wnd->tableStars()->item(0, 1)->text(), "000-BCD-123");
  EXPECT_EQ(wnd->tableStars()->item(0, 5)->text(), "0.500");
  EXPECT_EQ(wnd->tableStars()->item(0, 6)->text(), "---");
  const CatalogStarRefs& photometric = core().GetStarCatalog()->GetPhotometricStars();
  ASSERT_EQ(photometric.size(), 1u);
  EXPECT_STREQ(photometric[0]->name, "000-BCD-123");
  EXPECT_EQ(photometric[0]->flags, 0x47);
  EXPECT_EQ(core().GetStarCatalog()->GetReducedStars().size(), stars_.size()) << "the star under it gave way";
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "chart.png").string()).isNull());

  // A click on the chart star adds it to the active comparison stars with the chart identifier.
  AppCoreCompStarsActiveHost list;
  ASSERT_TRUE(AddCompStarAt(list, ra, dec));
  ASSERT_NE(core().GetDlgCompStarsActive(), nullptr);
  EXPECT_EQ(core().GetDlgCompStarsActive()->chartId, "X12345ABC");
}

}  // namespace
