// The marker window in the program offscreen, on the sample field: View > "Marker Info" opens it
// beside the viewer, Create > "Marker 1"/"Marker 2" fill its texts, the slider and Reset act on
// them, and "Create 3 Observations" on one frame adds the start, middle and end of the trail to the
// observations window.
#include "viewer/windows/wnd_marker.h"

#include <gtest/gtest.h>

#include <string>

#include "reports/observations_dlg.h"
#include "viewer/windows/demofield_viewer_fixture.h"
#include "reports/windows/wnd_observations.h"
#include "support/sanitized_build.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

class MarkerWindowProgramTest : public DemofieldViewerTest {
 protected:
  void TearDown() override {
    PumpUntil([&] { return !core().IsProcessingImages() && core().GetBusyText().empty(); }, 60);
    core().ShowCatalogWindow("WndObservations", false);
    Flush();
    DemofieldViewerTest::TearDown();
  }
  void Choose(const char* action) {
    MyMenuItem* item = wnd_->menuBar()->getMenuItemWithSelector(action);
    ASSERT_NE(item, nullptr) << action;
    ASSERT_TRUE(item->invokeIfEnabled()) << action;
    Flush();
  }
  std::string Shown(WndMarker* marker, MarkerText which) const {
    return marker->textView(which)->toPlainText().toStdString();
  }
};

TEST_F(MarkerWindowProgramTest, MarkersFromTheViewerFillTheWindowAndMakeThreeObservations) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the logic tests check the texts there");
  Choose("onViewMarkerInfo");
  auto* marker = dynamic_cast<WndMarker*>(norvex().getWindow("WndMarker"));
  ASSERT_NE(marker, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(marker->getParent(), wnd_);
  EXPECT_EQ(Shown(marker, MarkerText::kMarker1), "<not set>\n");
  EXPECT_EQ(Shown(marker, MarkerText::kPrediction), "Marker 1 not defined.");
  EXPECT_EQ(marker->txtYear()->text(), "<NotSet>");

  // Two markers on frame 5 either side of mover A: the ends of one 30-s trail.
  const nlohmann::json& truth = truth_["movers"][0]["frames"][5];
  const int x = truth["x"].get<int>(), y = truth["y"].get<int>();
  viewer_->ShowFrame(5, 5);
  viewer_->CenterOnXY(x - 1, y);
  viewer_->SetMarker(1, false, true);
  viewer_->CenterOnXY(x + 1, y);
  viewer_->SetMarker(2, false, true);
  Flush();
  EXPECT_EQ(Shown(marker, MarkerText::kMarker1).rfind("XY=(" + std::to_string(x - 1) + ".00, ", 0), 0u)
      << Shown(marker, MarkerText::kMarker1);
  EXPECT_NE(Shown(marker, MarkerText::kMarker1).find("RA= 10 00 "), std::string::npos) << "the sample's plate solution";
  EXPECT_EQ(Shown(marker, MarkerText::kElapsed).rfind("HH:MM:SS=\n00:00:30.00\n", 0), 0u)
      << Shown(marker, MarkerText::kElapsed);
  EXPECT_NE(Shown(marker, MarkerText::kMotion).find("Sec/Pixel(X)=15.000\n"), std::string::npos);

  marker->sliderPrediction()->setValue(250);
  EXPECT_EQ(marker->txtHours()->text(), "12.00");
  emit marker->txtHours()->textEdited("60");
  EXPECT_EQ(marker->sliderPrediction()->value(), 1000);
  EXPECT_DOUBLE_EQ(marker->getDlgMarker()->GetPredictionHours(), 60.0);
  const QImage grabbed = GrabWindowToPng(*marker, (pngs_ / "marker_window.png").string());
  EXPECT_GT(grabbed.width(), 300);

  // Without the catalogue the button says so; once it is loaded it measures.
  marker->btnCreate3Obs()->click();
  Flush();
  ASSERT_GT(alerts_.Count(), 0u);
  EXPECT_EQ(alerts_.Alerts().back().request.text, "Star catalog not loaded.");
  ASSERT_TRUE(core().LoadStarCatalog(true));
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 60));
  marker->btnCreate3Obs()->click();
  Flush();
  auto* obsWnd = dynamic_cast<WndObservations*>(norvex().getWindow("WndObservations"));
  ASSERT_NE(obsWnd, nullptr) << (alerts_.Count() ? alerts_.Alerts().back().request.text : "");
  const auto& entries = obsWnd->getDlgObservations()->GetObservations();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->timeKind, 1);
  EXPECT_EQ(entries[1]->timeKind, 0);
  EXPECT_EQ(entries[2]->timeKind, 2);

  marker->btnResetMarker(2)->click();
  EXPECT_EQ(viewer_->GetMarker(2).set, 0);
  EXPECT_EQ(marker->txtDay()->text(), "<NotSet>");
  EXPECT_EQ(Shown(marker, MarkerText::kPrediction), "Marker 2 not defined.");
  marker->btnOK()->click();
  EXPECT_EQ(norvex().getWindow("WndMarker"), marker) << "OK hides the window, which stays loaded";
}

}  // namespace
}  // namespace windowtest
