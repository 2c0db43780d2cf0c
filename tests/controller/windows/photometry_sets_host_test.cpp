// The photometry sets through the program: a sets window stand-in opened by File > "Photometry
// Analysis" holds the controller over the program's host, whose operations reach the real ADES
// observation list, the active comparison-star window and the apply-object window (destination
// 200 with the set's identity).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/app_core_photometry_host.h"
#include "controller/windows/norvex_fixture.h"
#include "lightcurve/photometry_dlg.h"
#include "orbits/apply_object_dlg.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "orbits/windows/wnd_apply_object_data.h"
#include "photometry/comp_stars_active_dlg.h"
#include "reports/obs_list_ades_dlg.h"
#include "support/recording_message_box.h"

namespace windowtest {
namespace {

// The photometry window until it is built: its controller over the program's host, and a table
// whose selection the test sets.
class PhotometryStandInController : public MyWindowController, public PhotometrySetsView {
 public:
  using MyWindowController::MyWindowController;
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override {
    m_pDlg.reset();
    MyWindowController::doClose();
  }
  void RowsReloaded(const std::vector<PHOTOMETRY_SET*>&) override {}
  std::vector<int> SelectedRows() override { return selected; }
  void SelectRows(const std::vector<int>& rows) override { selected = rows; }
  void SetMagOffsetCell(int, const std::string&) override {}
  std::vector<int> selected;

 protected:
  void windowDidLoad() override {
    MyWindowController::windowDidLoad();
    m_pDlg = std::make_unique<CPhotometryDlg>(m_host);
    m_pDlg->SetWnd(this);
    m_pDlg->SetView(this);
  }

 private:
  AppCorePhotometryHost m_host;
  std::unique_ptr<CPhotometryDlg> m_pDlg;
};

class PhotometrySetsHostTest : public NorvexTest {
 protected:
  void TearDown() override {
    for (const char* name : {"WndApplyObjectData", "WndCompStarsActive", "WndObsListADES", "WndPhotometry"}) {
      core().ShowCatalogWindow(name, false);
    }
    Flush();
    NorvexTest::TearDown();
  }
  testsupport::RecordingMessageBox box_;
};

TEST_F(PhotometrySetsHostTest, TheSetsOperationsReachTheProgramsWindows) {
  norvex().windowClasses().Register("WndPhotometry", Factory<PhotometryStandInController>());
  EXPECT_EQ(core().GetDlgPhotometry(), nullptr);
  core().ShowWndPhotometry(true);
  CPhotometryDlg* dlg = core().GetDlgPhotometry();
  ASSERT_NE(dlg, nullptr);
  auto* table = dynamic_cast<PhotometryStandInController*>(core().FindWindow("WndPhotometry"));
  ASSERT_NE(table, nullptr);

  // One set of two measured points whose observations carry three reference stars.
  OBSERVATION_ENTRY o{};
  std::strcpy(o.permID, "433");
  std::strcpy(o.provID, "Eros");
  std::strcpy(o.trkSub, "trk1");
  o.timeFirst = 1700000000;
  o.timeLast = 1700000060;
  CatalogStarList stars(3);
  o.refStars = &stars;
  dlg->AddNewSet();
  dlg->AddDataPoint(nullptr, "V", o);
  o.timeFirst += 600;
  dlg->AddDataPoint(nullptr, "V", o);
  o.refStars = nullptr;
  PHOTOMETRY_SET* set = dlg->GetCurrentSet();
  std::strcpy(set->metadata->objectNumber, "433");
  std::strcpy(set->metadata->objectName, "Eros");
  std::strcpy(set->metadata->mpcDesig, "1898 DQ");
  dlg->RefreshSets();
  table->selected = {0};

  dlg->ViewObservations();
  CObsListADESDlg* list = core().GetDlgObsListADES();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetEntries().size(), 2u);

  dlg->LoadCompStars();
  CCompStarsActiveDlg* compStars = core().GetDlgCompStarsActive();
  ASSERT_NE(compStars, nullptr);
  EXPECT_EQ(compStars->GetCount(), 3u);

  dlg->OpenApplyObjectData();
  Flush();
  auto* apply = dynamic_cast<WndApplyObjectData*>(core().FindWindow("WndApplyObjectData"));
  ASSERT_NE(apply, nullptr);
  ASSERT_NE(apply->getDlgApplyObject(), nullptr);
  EXPECT_EQ(apply->getDlgApplyObject()->GetReqAttach(), kEphemerisPhotometry);
  EXPECT_EQ(apply->getDlgApplyObject()->GetDesig(), "1898 DQ");
  EXPECT_EQ(apply->txtObjectNumber()->text().toStdString(), "433");
  EXPECT_EQ(apply->txtObjectName()->text().toStdString(), "Eros");
  EXPECT_EQ(set->mark, 1);

  // Nothing selected: no download starts and no refusal is shown.
  const size_t alerts = box_.Count();
  table->selected = {};
  dlg->DownloadObservations();
  EXPECT_EQ(box_.Count(), alerts);
  ASSERT_NE(core().GetExistingObservations(), nullptr);
  EXPECT_FALSE(core().GetExistingObservations()->IsBusy());
}

}  // namespace
}  // namespace windowtest
