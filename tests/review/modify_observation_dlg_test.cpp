// The observation position editor's logic: its one-byte settings file against hand-written bytes,
// nothing moved while move centroid is off or no edit runs, and OK / Approximate / Cancel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/little_endian.h"
#include "review/modify_observation_dlg.h"
#include "review/modify_observation_host.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ScopedAppData;

// Display = image, an approximate position 3 px right of the asked one.
class IdentityHost : public ModifyObservationHost {
 public:
  bool ImageToDisplay(double&, double&) override { return true; }
  bool DisplayToImage(double&, double&) override { return true; }
  void RefreshViewer() override { ++refreshes; }
  // The log takes the asked position before mode 1 shifts x, so a test can tell what the dialog
  // sent from what it reads back through the pointers. Asked for x = 5 in mode 1, the log holds 5
  // and the dialog gets 8.
  bool ApplyObservationEdit(int mode, int kind, double* x, double* y) override {
    applied.push_back({mode, kind, *x, *y});
    if (mode == 1) *x += 3;
    return true;
  }
  struct Applied {
    int mode, kind;
    double x, y;
  };
  std::vector<Applied> applied;
  int refreshes = 0;
};

// The version goes in as four little-endian bytes with the flag behind it: FlagFile(0x1FFFF, 1) is
// FF FF 01 00 01.
std::vector<uint8_t> FlagFile(uint32_t version, uint8_t flag) {
  std::vector<uint8_t> b(5);
  WriteLE<uint32_t>(&b[0], version);
  b[4] = flag;
  return b;
}

TEST(ModifyObservationDlgTest, MoveCentroidFileIsTheVersionWordAndOneByte) {
  ScopedAppData appData;
  const std::string path = appData.File("conf_modify_obs.dat");
  {
    CModifyObservationDlg dlg(nullptr);
    dlg.OnLoad();
    EXPECT_TRUE(dlg.IsMoveCentroid()) << "no file";
    // Each call flips the box and writes the file at once; the bytes are compared while the dialog
    // is still alive, so saving can't wait for its destruction.
    dlg.OnChkMoveCentroid();
    EXPECT_FALSE(dlg.IsMoveCentroid());
    EXPECT_EQ(testsupport::ReadBytes(path), FlagFile(0x1FFFF, 0));
    dlg.OnChkMoveCentroid();
    EXPECT_EQ(testsupport::ReadBytes(path), FlagFile(0x1FFFF, 1));
  }
  testsupport::WriteBytes(path, FlagFile(0x1FFFF, 0));
  CModifyObservationDlg off(nullptr);
  off.OnLoad();
  EXPECT_FALSE(off.IsMoveCentroid());
  // The flag is 0 on purpose: a loader that ignored the version would turn the box off, so a box
  // that is on shows that the flag was not taken.
  testsupport::WriteBytes(path, FlagFile(0x20000, 0));
  CModifyObservationDlg otherVersion(nullptr);
  otherVersion.OnLoad();
  EXPECT_TRUE(otherVersion.IsMoveCentroid()) << "another version keeps the box on";
}

TEST(ModifyObservationDlgTest, NudgesOnlyWhileEditingWithMoveCentroidOn) {
  ScopedAppData appData;
  IdentityHost host;
  CModifyObservationDlg dlg(&host);
  dlg.OnLoad();
  EXPECT_FALSE(dlg.NudgeCentroid(kNudgeRight)) << "no edit yet";
  dlg.BeginEdit(10, 20);
  EXPECT_TRUE(dlg.NudgeCentroid(kNudgeRight));
  EXPECT_TRUE(dlg.NudgeCentroid(kNudgeUp));
  // The result tells whether the edit took the key, not whether the position moved: an unknown
  // direction still returns true.
  EXPECT_TRUE(dlg.NudgeCentroid(7)) << "another direction changes nothing";
  double x = 0, y = 0;
  dlg.GetPosition(&x, &y);
  // One nudge is a tenth of a pixel and up lowers y: 10 + 0.1 and 20 - 0.1.
  EXPECT_DOUBLE_EQ(x, 10.1);
  EXPECT_DOUBLE_EQ(y, 19.9);
  // Switching the box off leaves the edit running with its position; only the nudges stop.
  dlg.OnChkMoveCentroid();
  EXPECT_FALSE(dlg.NudgeCentroid(kNudgeLeft)) << "the viewer pans instead";
  dlg.GetPosition(&x, &y);
  EXPECT_DOUBLE_EQ(x, 10.1);
  EXPECT_DOUBLE_EQ(y, 19.9);
}

TEST(ModifyObservationDlgTest, OkAndApproximateApplyCancelOnlyEnds) {
  ScopedAppData appData;
  IdentityHost host;
  CModifyObservationDlg dlg(&host);
  dlg.BeginEdit(5, 6);
  dlg.SetTargetKind(kModifyTargetMarker);
  dlg.OnOK();
  EXPECT_FALSE(dlg.IsEditing());
  ASSERT_EQ(host.applied.size(), 1u);
  EXPECT_EQ(host.applied[0].mode, 0);
  EXPECT_EQ(host.applied[0].kind, kModifyTargetMarker);
  EXPECT_EQ(host.applied[0].x, 5);

  dlg.BeginEdit(5, 6);
  dlg.OnApprox();
  ASSERT_EQ(host.applied.size(), 2u);
  EXPECT_EQ(host.applied[1].mode, 1);
  double x = 0, y = 0;
  dlg.GetPosition(&x, &y);
  // The host was asked for 5 and added its 3.
  EXPECT_EQ(x, 8) << "the position the viewer applied";

  dlg.BeginEdit(1, 1);
  dlg.OnCancel();
  EXPECT_FALSE(dlg.IsEditing());
  // Still the two calls of OK and Approximate, so Cancel reached the host with nothing.
  EXPECT_EQ(host.applied.size(), 2u);
}

}  // namespace
