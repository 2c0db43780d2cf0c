// The viewer's context action "Add to Active Comp Stars" in the program offscreen, on the sample
// field: at a catalogue star the active comparison-stars window opens holding that star; away from
// every star the user is told and no window opens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/placeholder_window_controller.h"
#include "photometry/comp_stars_active_dlg.h"
#include "support/sanitized_build.h"
#include "viewer/windows/demofield_viewer_fixture.h"

namespace windowtest {
namespace {

class ViewerCompStarActionTest : public DemofieldViewerTest {};

TEST_F(ViewerCompStarActionTest, AddsTheCatalogStarAtTheCentreToTheActiveComparisonStars) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program");
  double cx = 0, cy = 0;
  const CATALOG_STAR* chosen = LoadCatalogAndPickBrightStar(&cx, &cy);
  ASSERT_NE(chosen, nullptr);

  viewer_->CenterOnXY(3, 3);
  wnd_->performContextAction("onAddToActiveCompStars");
  Flush();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Info");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "There is no catalog star at this location.");
  EXPECT_EQ(core().GetDlgCompStarsActive(), nullptr) << "no window away from every star";

  viewer_->CenterOnXY(static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)));
  wnd_->performContextAction("onAddToActiveCompStars");
  Flush();
  EXPECT_EQ(alerts_.Count(), 1u);
  CCompStarsActiveDlg* comp = core().GetDlgCompStarsActive();
  ASSERT_NE(comp, nullptr);
  EXPECT_EQ(dynamic_cast<PlaceholderWindowController*>(norvex().getWindow("WndCompStarsActive")), nullptr);
  ASSERT_EQ(comp->GetCount(), 1u);
  const CompStarList listed = comp->GetCompStarList();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].star.ra, chosen->ra);
  EXPECT_EQ(listed[0].star.dec, chosen->dec);

  // The same star again is refused as a duplicate: still one entry.
  wnd_->performContextAction("onAddToActiveCompStars");
  Flush();
  ASSERT_EQ(core().GetDlgCompStarsActive(), comp) << "the open window keeps its list";
  EXPECT_EQ(comp->GetCount(), 1u);
  ASSERT_EQ(alerts_.Count(), 2u);
  EXPECT_EQ(alerts_.Alerts()[1].request.text, "Comparison star is already in list.");
  core().ShowCatalogWindow("WndCompStarsActive", false);
  Flush();
}

}  // namespace
}  // namespace windowtest
