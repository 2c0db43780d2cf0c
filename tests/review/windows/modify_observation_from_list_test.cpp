// The observation list's "Modify Observation" in the program on the sample field: the viewer's
// position editor opens at the listed entry with the viewer's crosshair on it; Cancel leaves the
// entry as it was, OK replaces it by the measurement at the nudged position, whose sky position is
// astropy's of the pixel it reports, with the entry's designations kept.
#include <gtest/gtest.h>

#include <QAction>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "core/message_codes.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "review/windows/wnd_modify_observation.h"
#include "support/python_reference.h"
#include "support/sanitized_build.h"
#include "support/sample_truth.h"
#include "support/test_paths.h"
#include "viewer/windows/demofield_viewer_fixture.h"

namespace windowtest {
namespace {

class ModifyObservationFromListTest : public DemofieldViewerTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndObsListADES", false);
    Flush();
    DemofieldViewerTest::TearDown();
  }
  void Modify(WndObsListADES& list) {
    for (QAction* a : list.contextMenu()->actions()) {
      if (a->text() == "Modify Observation") a->trigger();
    }
    Flush();
  }
};

TEST_F(ModifyObservationFromListTest, OkReplacesTheEntryByTheMeasurementCancelKeepsIt) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the logic tests check each step there");
  ASSERT_TRUE(core().LoadStarCatalog(true));
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 60));
  // Mover A measured on frame 5 and listed under its names.
  const nlohmann::json& truth = truth_["movers"][0]["frames"][5];
  viewer_->ShowFrame(5, 5);
  viewer_->CenterOnXY(static_cast<int>(truth["x"].get<double>()), static_cast<int>(truth["y"].get<double>()));
  ObservationPtr measured;
  viewer_->CreateObservationAtCenter(&measured, 0, nullptr, nullptr);
  ASSERT_TRUE(measured) << (alerts_.Count() ? alerts_.Alerts().back().request.text : "");
  std::strcpy(measured->permID, "433");
  std::strcpy(measured->provID, "2026 EA");
  std::strcpy(measured->trkSub, "MOD0001");
  core().ShowObsListADES();
  auto* listWnd = dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
  ASSERT_NE(listWnd, nullptr);
  CObsListADESDlg* list = core().GetDlgObsListADES();
  list->AddEntry(*measured, false);
  list->SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);
  ASSERT_EQ(list->GetEntries().size(), 1u);
  listWnd->tableObsADES()->selectRow(0);
  ASSERT_TRUE(PumpUntil([&] { return list->GetSelectedRows() == std::vector<int>{0}; }, 5));
  const OBSERVATION_ENTRY before = *list->GetEntries()[0];

  // Cancel: the editor opens at the entry, the arrows move it, nothing reaches the list.
  viewer_->ShowFrame(5, 5);
  Modify(*listWnd);
  auto* editor = dynamic_cast<WndModifyObservation*>(norvex().getWindow("WndModifyObservation"));
  ASSERT_NE(editor, nullptr) << (alerts_.Count() ? alerts_.Alerts().back().request.text : "");
  EXPECT_EQ(editor->getParent(), wnd_) << "the viewer's child";
  CModifyObservationDlg* dlg = editor->getDlgModifyObservation();
  ASSERT_TRUE(dlg->IsEditing());
  double x = 0, y = 0;
  dlg->GetPosition(&x, &y);
  EXPECT_EQ(x, before.x);
  EXPECT_EQ(y, before.y);
  viewer_->OnArrowRight();
  dlg->GetPosition(&x, &y);
  EXPECT_NEAR(x, before.x + 0.1, 1e-9);
  EXPECT_GT(GrabWindowToPng(*wnd_, (pngs_ / "viewer_editing.png").string()).width(), 100);
  editor->btnCancel()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndModifyObservation"), nullptr);
  ASSERT_EQ(list->GetEntries().size(), 1u);
  EXPECT_EQ(std::memcmp(list->GetEntries()[0].get(), &before, sizeof before), 0) << "Cancel changes nothing";

  // OK: three steps to the right, then the measurement there replaces the entry.
  Modify(*listWnd);
  editor = dynamic_cast<WndModifyObservation*>(norvex().getWindow("WndModifyObservation"));
  ASSERT_NE(editor, nullptr);
  for (int i = 0; i < 3; ++i) viewer_->OnArrowRight();
  EXPECT_GT(GrabWindowToPng(*editor, (pngs_ / "modify_observation.png").string()).width(), 50);
  editor->btnOK()->click();
  Flush();
  ASSERT_EQ(list->GetEntries().size(), 1u);
  const OBSERVATION_ENTRY& after = *list->GetEntries()[0];
  EXPECT_STREQ(after.permID, "433");
  EXPECT_STREQ(after.provID, "2026 EA");
  EXPECT_STREQ(after.trkSub, "MOD0001");
  EXPECT_NE(after.x, before.x) << "the measurement at the nudged position";
  // The reported pixel (its centre at FITS x + 0.5) through the frame's plate solution.
  const std::string frame = (testsupport::SamplesDir() / "demofield" / "frame005.fit").string();
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "astrometry" / "wcs_reference.py",
      {"forward", frame, std::to_string(after.x + 0.5), std::to_string(after.y + 0.5)});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const nlohmann::json sky = nlohmann::json::parse(r.out);
  EXPECT_LT(testsupport::SkySeparationArcsec(after.ra, after.dec, sky[0][0].get<double>(), sky[0][1].get<double>()),
            0.01);
  EXPECT_TRUE(PumpUntil([&] { return list->GetSelectedRows() == std::vector<int>{0}; }, 5))
      << "the replaced entry is selected again";
}

}  // namespace
}  // namespace windowtest
