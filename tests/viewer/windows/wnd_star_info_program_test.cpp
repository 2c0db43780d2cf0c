// The star-information window in the program offscreen: opened and closed through the catalogue
// with a hand-made star, and on the sample field from the viewer's context action "View Star
// Information" at a catalogue star; away from every star that action tells the user instead.
#include "viewer/windows/wnd_star_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/sexagesimal.h"
#include "support/sanitized_build.h"
#include "viewer/windows/demofield_viewer_fixture.h"

namespace windowtest {
namespace {

// The base fixture is enough here: the star is made by hand, so no image or star catalogue has to
// be loaded first.
class StarInfoWindowTest : public NorvexTest {};

TEST_F(StarInfoWindowTest, ShowsAStarAndGoesWithItsWindow) {
  core().ShowCatalogWindow("WndStarInfo", true);
  Flush();
  auto* info = dynamic_cast<WndStarInfo*>(norvex().getWindow("WndStarInfo"));
  ASSERT_NE(info, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(info->window()->frameAutosaveName(), "autosave_wnd_star_info");
  // The logic object is looked up by window name and must be the very one the window holds, so
  // that ShowStar below fills the texts read from info.
  CStarInfoDlg* dlg = core().WindowLogic<CStarInfoDlg>("WndStarInfo");
  ASSERT_EQ(dlg, info->getDlgStarInfo());
  CATALOG_STAR star = MakeCatalogStar();
  star.ra = 150;
  star.dec = 20;
  // The B-V flag goes with the two magnitudes below, stored in thousandths: 13000 - 12344 = 656,
  // shown as 0.656 padded to seven characters.
  star.flags = CATALOG_STAR_ASTROMETRIC | CATALOG_STAR_PHOTOMETRIC | CATALOG_STAR_HAS_BV;
  star.bandMag[1] = 13000;  // B
  star.bandMag[2] = 12344;  // V
  dlg->ShowStar(&star, nullptr);
  EXPECT_NE(info->txtStarInfo()->toPlainText().toStdString().find("\n  (B-V)=[  0.656]\n"), std::string::npos);
  EXPECT_NE(info->txtStar2()->toPlainText().toStdString().find("Classification: G5\nTemperature: 5757 K\n"),
            std::string::npos);
  testsupport::TempDir pngs;
  EXPECT_GT(GrabWindowToPng(*info, (pngs / "star_info_bv.png").string()).width(), 300);
  core().ShowCatalogWindow("WndStarInfo", false);
  Flush();
  // Closing the window takes its logic with it, so neither dlg nor info may be used from here on.
  EXPECT_EQ(core().WindowLogic<CStarInfoDlg>("WndStarInfo"), nullptr);
}

class StarInfoWindowProgramTest : public DemofieldViewerTest {};

TEST_F(StarInfoWindowProgramTest, TheContextActionDescribesTheCatalogStarAtTheCentre) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the logic tests check the texts there");
  double cx = 0, cy = 0;
  // Besides the star, the call fills cx and cy with the image position that the view is centred on
  // later.
  const CATALOG_STAR* chosen = LoadCatalogAndPickBrightStar(&cx, &cy);
  ASSERT_NE(chosen, nullptr);

  // Away from every star: the message, no window.
  viewer_->CenterOnXY(3, 3);
  wnd_->performContextAction("onViewStarInformation");
  Flush();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "There is no catalog star at this location");
  // The cast yields null for a missing window as well as for one of another type.
  EXPECT_EQ(dynamic_cast<WndStarInfo*>(norvex().getWindow("WndStarInfo")), nullptr);

  // CenterOnXY is given whole pixels, so the position is rounded to the nearest: 100.7 becomes
  // 101, where a plain cast would give 100.
  viewer_->CenterOnXY(static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)));
  wnd_->performContextAction("onViewStarInformation");
  Flush();
  auto* info = dynamic_cast<WndStarInfo*>(norvex().getWindow("WndStarInfo"));
  ASSERT_NE(info, nullptr) << "a real window, not a placeholder";
  // The count still includes the message from the empty corner, so 1 means that this second action
  // raised none.
  EXPECT_EQ(alerts_.Count(), 1u);
  char ra[kRADecTextSize], dec[kRADecTextSize];
  FormatRADec(ra, true, false, false, false, chosen->ra);
  FormatRADec(dec, false, false, false, false, chosen->dec);
  const std::string catalogText = info->txtStarInfo()->toPlainText().toStdString();
  // rfind with start position 0 can match only at the beginning, which makes this a prefix test;
  // further text may follow.
  EXPECT_EQ(catalogText.rfind(std::string("Catalog=[Gaia EDR3]\nRA= ") + ra + "\nDE=" + dec + "\n", 0), 0u)
      << catalogText;
  // The sample's frames are taken in G: the selected band's magnitude is the star's G.
  char gLine[64];
  // Magnitudes are stored in thousandths, so 12344 would print as 12.344 with one leading space to
  // fill the width of 7.
  std::snprintf(gLine, sizeof gLine, "Mag( G)=[%7.3f]", chosen->bandMag[9] / 1000.0);
  EXPECT_NE(catalogText.find(gLine), std::string::npos) << catalogText;
  const std::string details = info->txtStar2()->toPlainText().toStdString();
  std::snprintf(gLine, sizeof gLine, "Mag(selected band): %.3f\n", chosen->bandMag[9] / 1000.0);
  // The whole text is compared, so a classification or temperature line, as in the hand-made
  // star's details, would fail here.
  EXPECT_EQ(details, gLine);
  const QImage grabbed = GrabWindowToPng(*info, (pngs_ / "star_info.png").string());
  EXPECT_GT(grabbed.width(), 300);

  core().ShowCatalogWindow("WndStarInfo", false);
  Flush();
}

}  // namespace
}  // namespace windowtest
