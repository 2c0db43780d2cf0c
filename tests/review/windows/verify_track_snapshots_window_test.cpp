// Snapshots in the program's own window layer, as an unattended run makes them: the viewer and
// the blink list are real (offscreen) windows, the verify-track logic and the observation list
// belong to the run, and the track's folder receives its pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "controller/review/verify_track_host.h"
#include "core/message_codes.h"
#include "controller/windows/norvex_fixture.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/verify_track_dlg.h"
#include "support/test_paths.h"
#include "support/tracker_search_set.h"
#include "ui/image_surface.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// Sends one verify-track message through a real controller and checks the pictures it leaves on
// disk. The test lists six synthetic frames with the core, turns the unattended run on with a
// temporary output folder, then hands the message to a dialog it owns itself. The core is shared
// state, so the teardown turns the run off, closes both windows, flushes, and only then empties
// the image list.
class SnapshotWindowTest : public NorvexTest {
 protected:
  void TearDown() override {
    core().SetAutoRunActive(false);
    core().ShowCatalogWindow("WndBlinkStacks", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
};

TEST_F(SnapshotWindowTest, UnattendedRunWritesTheTrackPictures) {
  testsupport::SearchSetOptions o;
  o.width = o.height = 128;
  o.frames = 6;
  o.noise = 8;
  o.startTime = 1.7e9;
  o.loadFrames = true;
  o.mover = testsupport::MovingSource{64, 64, 0.02, -0.01, 60000, 1.3};
  testsupport::SearchTestSet set(o);
  std::vector<CImgData*> images = set.Images();
  // The first image holds the table for all six frames, so it is allocated before the loop stores
  // frame k in slot k.
  images[0]->AllocFrameTable(o.frames);
  for (int k = 0; k < o.frames; ++k) images[k]->StoreAsFrame(images[0], k);
  core().SetImages(images);

  testsupport::TempDir out;
  fs::create_directories(out / "tracks");
  core().GetAutoRunDlg()->SetOutputDir(out.str());
  core().SetAutoRunActive(true);

  CObsListADESDlg list;
  OBSERVATION_ENTRY e{};
  std::strcpy(e.trkSub, "A0001");
  // Index 5 is the last of the six frames; the entry's position matches the mover's start and the
  // track below.
  e.frameLast = 5;
  e.x = 64;
  e.y = 64;
  list.AddEntry(e, false);
  AppCoreVerifyTrackHost verifyHost;
  CVerifyTrackDlg verify(&verifyHost);
  verify.SetObservationList(&list);
  verify.InitControls();
  IMG_TRACK track = testsupport::TrackOfMotion(64, 64, 0.02, -0.01, 60000);
  verify.HandleMessage(MSG_VERIFY_TRACK, reinterpret_cast<int64_t>(&track), 4);
  Flush();

  // The 4 sent with the message gives the folder name t00004.
  const fs::path dir = out / "tracks" / "t00004";
  for (const char* name : {"z02_s00.png", "z04_s02.png", "z02_full_stack.png", "z04_full_stack_mean.png"}) {
    SCOPED_TRACE(name);
    const auto png = ImageSurface::LoadPng((dir / name).string());
    // A missing picture ends the test here, before the size checks dereference it.
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width(), 768);
    EXPECT_EQ(png->Height(), 768);
  }
  // The test never opens this list itself, so its presence shows that handling the message did.
  EXPECT_NE(core().GetDlgBlinkStacks(), nullptr);
}

}  // namespace
}  // namespace windowtest
