// A controller whose loaded images are the tracker fixture's frames of one mover with a TAN plate
// solution; image 0 holds the frame table. The truth of the mover's sky position comes from
// wcslib reading the frames' own FITS header.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/review/blink_stacks_host.h"
#include "controller/review/verify_track_host.h"
#include "controller/viewer/viewer_host.h"
#include "core/command_line_args.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "reports/observation_entry.h"
#include "review/observation_job.h"
#include "support/fake_window_host.h"
#include "support/fits_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/tracker_search_set.h"
#include "support/wcslib_header.h"
#include "tracking/img_track.h"

namespace obstest {

// Owns an observation job and frees it the program's way.
using JobPtr = std::unique_ptr<OBSERVATION_JOB, void (*)(OBSERVATION_JOB*)>;
inline JobPtr Hold(OBSERVATION_JOB* job) { return JobPtr(job, VerifyTrack::FreeObservationJob); }

using testsupport::WcslibHeader;

// Angular distance in arcseconds (small angles).
inline double SeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
  const double d2r = M_PI / 180;
  const double dra = std::remainder(ra1 - ra2, 360.0) * std::cos(dec2 * d2r);
  return std::hypot(dra, dec1 - dec2) * 3600;
}

class ObservationTest : public ::testing::Test {
 protected:
  static constexpr double kScale = 1.5;  // arcseconds per pixel of the fixture's plate solution

  void SetUp() override {
    platform::MarkMainThread();
    SetProcessArguments({"norvex"});
    core_ = std::make_unique<CAppCore>();
    core_->SetWindowHost(&host_);
  }
  void TearDown() override {
    core_->SetImages({});
    core_->SetWindowHost(nullptr);
    core_.reset();
    platform::DefaultPlainLoop().ProcessPending();
    SetProcessArguments(std::vector<std::string>{});
  }

  // frames images 60 s apart with one mover; image 0 gets the set's frame table.
  void Load(int frames, double startTime = 1.7e9) {
    testsupport::SearchSetOptions o;
    o.width = 128;
    o.height = 128;
    o.frames = frames;
    o.spacing = 60;
    o.exposure = 30;
    o.noise = 8;
    o.startTime = startTime;
    o.loadFrames = true;
    o.mover = testsupport::MovingSource{61.3, 70.6, 0.021, -0.013, 60000, 1.3};
    LoadSet(o);
  }

  // The set of these options (loadFrames set) as the controller's images; image 0 gets the
  // set's frame table.
  void LoadSet(const testsupport::SearchSetOptions& o) {
    set_ = std::make_unique<testsupport::SearchTestSet>(o);
    images_ = set_->Images();
    images_[0]->AllocFrameTable(o.frames);
    for (int k = 0; k < o.frames; ++k) images_[k]->StoreAsFrame(images_[0], k);
    core_->SetImages(images_);
  }

  // The mover as a track: its position at the first image's mid-time, rounded, and its rates.
  IMG_TRACK MoverTrack() const {
    const testsupport::MovingSource& m = *set_->Options().mover;
    double x = 0, y = 0;
    set_->MoverPosition(m, 0, &x, &y);
    IMG_TRACK t{};
    t.x = static_cast<int>(std::lround(x));
    t.y = static_cast<int>(std::lround(y));
    t.xRateStart = t.xRateEnd = 1 / m.vx;
    t.yRateStart = t.yRateEnd = 1 / m.vy;
    t.trackNumber = -1;
    return t;
  }

  // The mover's pixel-index position at the mean of the mid-times of frames a and b.
  void TruePixel(int a, int b, double* x, double* y) const {
    const testsupport::MovingSource& m = *set_->Options().mover;
    double xa = 0, ya = 0, xb = 0, yb = 0;
    set_->MoverPosition(m, a, &xa, &ya);
    set_->MoverPosition(m, b, &xb, &yb);
    *x = (xa + xb) / 2;
    *y = (ya + yb) / 2;
  }

  // Distance in pixels between an entry's RA/Dec and the truth for frames a..b through wcslib.
  double SkyErrorPixels(const OBSERVATION_ENTRY& e, int a, int b) const {
    WcslibHeader wcs(set_->FramePath(0));
    EXPECT_TRUE(wcs.ok());
    double x = 0, y = 0, ra = 0, dec = 0;
    TruePixel(a, b, &x, &y);
    wcs.PixelToSky(x + 1, y + 1, &ra, &dec);
    return SeparationArcsec(e.ra, e.dec, ra, dec) / kScale;
  }

  // Runs the main loop's pending work until done() or ten minutes have passed.
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      if (!platform::DefaultPlainLoop().ProcessPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::FakeWindowHost host_;
  std::unique_ptr<CAppCore> core_;
  // The review and viewer logic's hosts over the controller.
  AppCoreVerifyTrackHost verifyHost_;
  AppCoreBlinkStacksHost blinkHost_;
  AppCoreViewerHost viewerHost_;
  std::unique_ptr<testsupport::SearchTestSet> set_;
  std::vector<CImgData*> images_;
};

}  // namespace obstest
