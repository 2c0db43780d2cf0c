// The photometry sets through the program: a sets window stand-in opened by File > "Photometry
// Analysis" holds the controller over the program's host, whose operations reach the real ADES
// observation list, the active comparison-star window and the apply-object window (destination
// 200 with the set's identity), and an ephemeris applied there comes back, through the stand-in
// orbit program and MSG_EPHEMERIS_READY, to the points it was asked for.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/lightcurve/photometry_host.h"
#include "controller/windows/norvex_fixture.h"
#include "lightcurve/photometry_dlg.h"
#include "orbits/apply_object_dlg.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "orbits/obj_known.h"
#include "orbits/settings_find_orb.h"
#include "orbits/windows/wnd_apply_object_data.h"
#include "photometry/comp_stars_active_dlg.h"
#include "reports/obs_list_ades_dlg.h"
#include "controller/orbits/findorb_client_host.h"
#include "support/ephemeris_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"

namespace windowtest {
namespace {

// A photometry window stand-in: the sets controller over the program's host, and a table whose
// selection the test sets (the real window's own test is in the lightcurve window tests).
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
  std::optional<std::string> ChooseOpenFile(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override { return {}; }
  void OpenInTextEditor(const std::string&) override {}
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

TEST_F(PhotometrySetsHostTest, AnEphemerisAppliedForTheSetsReachesTheRequestedPoints) {
  norvex().windowClasses().Register("WndPhotometry", Factory<PhotometryStandInController>());
  testsupport::FindOrbStandIn program;
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));
  // The orbit program's answer: three records 1.0, 1.1 and 1.2 AU from Earth.
  std::vector<ephemerisbytes::Record> records(3);
  for (size_t k = 0; k < records.size(); ++k) records[k].delta = 1.0 + 0.1 * static_cast<double>(k);
  const std::vector<uint8_t> block = ephemerisbytes::BlockBytes(records);
  program.SetBlock(std::string(block.begin(), block.end()));

  core().ShowWndPhotometry(true);
  CPhotometryDlg* dlg = core().GetDlgPhotometry();
  ASSERT_NE(dlg, nullptr);
  auto* table = dynamic_cast<PhotometryStandInController*>(core().FindWindow("WndPhotometry"));
  ASSERT_NE(table, nullptr);
  // Two points of 433 Eros, one of a set without identity, and a third set that is not asked for.
  const std::vector<std::vector<double>> times = {{2460000.25, 2460000.5}, {2460001.25}, {2460002.25}};
  std::vector<PHOTOMETRY_SET*> sets;
  for (const auto& jds : times) {
    dlg->AddNewSet();
    sets.push_back(dlg->GetCurrentSet());
    for (const double jd : jds) {
      PhotometryEntryPtr e = NewPhotometryEntry();
      e->jd = jd;
      e->magMeasured = 14.0;
      sets.back()->entries.push_back(std::move(e));
    }
  }
  std::strcpy(sets[0]->metadata->objectNumber, "433");
  std::strcpy(sets[0]->metadata->objectName, "Eros");
  dlg->RefreshSets();
  table->selected = {0, 1};

  dlg->OpenApplyObjectData();
  Flush();
  auto* apply = dynamic_cast<WndApplyObjectData*>(core().FindWindow("WndApplyObjectData"));
  ASSERT_NE(apply, nullptr);
  CApplyObjectDlg* applyDlg = apply->getDlgApplyObject();
  ASSERT_NE(applyDlg, nullptr);
  OBJ_KNOWN eros = MakeZeroObjKnown();
  std::strcpy(eros.number, "(433)");
  std::strcpy(eros.name, "Eros");
  eros.source_key = kElementsSourceAsteroid;
  eros.a = 1.458;
  eros.e = 0.22;
  eros.M = 10;
  ASSERT_TRUE(applyDlg->ApplyChosenObject(&eros));
  // The user selects the third set while the orbit program works.
  table->selected = {2};
  AppFindOrbClient().WaitIdle();
  ASSERT_TRUE(PumpUntil([&] { return sets[1]->entries[0]->ltcValid != 0; }, 10));

  EXPECT_DOUBLE_EQ(sets[0]->entries[0]->distEarth, 1.0);
  EXPECT_DOUBLE_EQ(sets[0]->entries[1]->distEarth, 1.1);
  EXPECT_DOUBLE_EQ(sets[1]->entries[0]->distEarth, 1.2);
  EXPECT_NEAR(sets[1]->entries[0]->jdLtc, 2460001.25 - 499 * 1.2 / 86400, 1e-9);
  EXPECT_EQ(sets[2]->entries[0]->ltcValid, 0);
  // The set without identity took the one applied.
  EXPECT_STREQ(sets[1]->metadata->objectNumber, "433");
  EXPECT_STREQ(sets[1]->metadata->objectName, "Eros");
  EXPECT_STREQ(sets[2]->metadata->objectNumber, "");

  // With the photometry window closed the apply-object window refuses destination 200.
  core().ShowCatalogWindow("WndPhotometry", false);
  Flush();
  EXPECT_EQ(core().GetDlgPhotometry(), nullptr);
  EXPECT_FALSE(applyDlg->ApplyChosenObject(&eros));
  EXPECT_EQ(box_.LastAlert(), "Error: Photometry window is not open.");
}

}  // namespace
}  // namespace windowtest
