// Mutual-event photometry's logic over a stand-in program: the refusals of a start in their order,
// the marking rules, a run over ten frames that ends in the "TARGET" and "REF" sets of the
// photometry sets, a folder run that loads the other frames in batches before and after the
// loaded ones, a refused batch, an abort and a close during a pass, and the export.
#include "lightcurve/phemu_photometry_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "core/message_codes.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/photometry_dlg_test_host.h"
#include "photometry/phemu_photometry_settings.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/phemu_movers.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using testsupport::PhemuMovers;

// The image source of the stand-in: frames by index; a gate can hold the worker at one index.
struct PhemuLoadedFrames {
  // Pixels, times and paths run in parallel, indexed by loaded image; Load appends to all three
  // together.
  std::vector<std::vector<uint16_t>> pixels;
  std::vector<double> times;
  std::vector<std::string> paths;
  int width = 0, height = 0;
  double exposure = 30;
  // Held: the worker waits at image holdAt until released.
  std::mutex mutex;
  // Signals both ways: the worker reports that it has reached the gate, and the test reports that
  // it has opened it.
  std::condition_variable changed;
  // No loaded image has index -1, so nothing is held unless a test sets this. Load makes a new
  // object, so it has to be set after loading.
  int holdAt = -1;
  bool reached = false, released = false;
  // Counts each request, including one for an index out of range, because it is raised before the
  // range check.
  int served = 0;
};

// Records what the logic sends to the window and answers its questions from plain fields, which a
// test sets beforehand.
class PhemuTestView : public PhemuPhotometryView {
 public:
  void SetGotoTarget(const char* title, bool enabled) override { gotoTarget = {title, enabled}; }
  void SetGotoReference(const char* title, bool enabled) override { gotoReference = {title, enabled}; }
  void SetSkyText(const char* text) override { skyText = text; }
  void ShowSettings(const SETTINGS_PHEMU_PHOTOMETRY& s) override { shown = s; }
  void EnableMaxSize(bool enable) override { maxSizeEnabled = enable; }
  std::string GetMaxSizeText() override { return maxSize; }
  std::string GetSearchRadiusText() override { return radius; }
  // Just the first flag is kept, so a list of true, false means one start and one end.
  void SetRunning(bool on, bool, bool) override { running.push_back(on); }
  std::optional<std::string> ChooseCsvPath(const std::string& proposedName) override {
    proposed = proposedName;
    return csvPath;
  }
  void OpenFileInTextEdit(const std::string& path) override { opened.push_back(path); }

  std::pair<std::string, bool> gotoTarget{"[ Not Set ]", false}, gotoReference{"[ Not Set ]", false};
  std::string skyText;
  SETTINGS_PHEMU_PHOTOMETRY shown{};
  bool maxSizeEnabled = false;
  std::string maxSize = "2.00", radius = "10";
  std::vector<bool> running;
  std::string proposed;
  // Empty stands for a save panel that was cancelled.
  std::optional<std::string> csvPath;
  std::vector<std::string> opened;
};

class PhemuTestHost : public PhemuPhotometryHost {
 public:
  explicit PhemuTestHost(const std::string& autoSave) : photometry(phoHost, autoSave) {
    photometry.SetView(&phoView);
  }

  bool HasImgViewer() override { return viewer; }
  void GetViewerCenter(int* x, int* y) override { *x = centerX, *y = centerY; }
  void GetViewerFrameIndexes(int* current, int* other) override { *current = frame, *other = otherFrame; }
  PhemuRegion GetDrawnRegion() override { return region; }
  void GoToImageLocation(int image, int x, int y) override { goTo.push_back({image, x, y}); }
  void ShowApertureSettings() override { ++apertureWindows; }
  int GetImageCount() override { return static_cast<int>(frames->pixels.size()); }
  PhemuImageSource GetImageSource() override {
    // The source holds its own share of the frames. Load and ResetAll can then replace the host's
    // set, or the window can go, while a worker is still reading.
    std::shared_ptr<PhemuLoadedFrames> f = frames;
    return [f](int i) {
      std::unique_lock<std::mutex> lock(f->mutex);
      ++f->served;
      if (i == f->holdAt) {
        f->reached = true;
        f->changed.notify_all();
        // Waiting gives up the mutex, which lets the test lock it to set released. That flag stays
        // set, so a later request for the same image passes straight through.
        f->changed.wait(lock, [&] { return f->released; });
      }
      if (i < 0 || i >= static_cast<int>(f->pixels.size())) return PhemuImage{};
      // The image only points into the frame's pixels; they live as long as something shares the
      // frame set.
      return PhemuImage{f->pixels[i].data(), f->width, f->height, f->times[i], f->exposure};
    };
  }
  std::string GetImagePath(int index) override {
    return index < static_cast<int>(frames->paths.size()) ? frames->paths[index] : std::string();
  }
  double GetPixelScale() override { return 1.5; }
  APERTURE_SETTINGS GetApertureSettings() override { return aperture; }
  bool GetObservatory(OBSERVATORY_INFO* o) override {
    InitObservatoryInfo(*o);
    return true;
  }
  SETTINGS_SKY_BKGND GetSkyBkgndSettings() override {
    SETTINGS_SKY_BKGND sky;
    InitSkyBkgndSettings(&sky);
    return sky;
  }
  void ShowPhotometryWindow() override { photometryShown = true; }
  // There is no photometry window until the logic has asked for it to be shown, so a caller has to
  // show it first.
  CPhotometryDlg* GetPhotometryDlg() override { return photometryShown ? &photometry : nullptr; }
  // Drops all loaded images, as the count and the image source obtained afterwards will show.
  void ResetAll() override {
    ++resets;
    Load({});
  }
  bool AddFiles(CWnd* notify, const std::vector<std::string>& paths) override {
    // A refusal records no batch and sends no message, so the caller has just the return value to
    // go by.
    if (refuseAdding) return false;
    batches.push_back(paths);
    added = paths;
    // The message goes through the main loop and so arrives after AddFiles has returned, not
    // inside the call.
    platform::RunOnMain([notify = WndHandle(notify)] {
      notify.Deliver(MessageEnvelope::Plain(MSG_FILES_ADDED, 0, 0), MessageDelivery::kPost);
    });
    return true;
  }
  // Loads the added files in order of time, then tells the window, as the controller does.
  bool RunMedianCombine() override {
    std::vector<std::string> sorted = added;
    // The frames before the marked one are requested newest first, but they are loaded oldest
    // first. A file's place in the batch is therefore not its image index: for files 4, 3, 2, 1,
    // 0, image 0 is frame 0.
    std::sort(sorted.begin(), sorted.end(), [&](const std::string& a, const std::string& b) {
      return movers.Time(frameOfPath.at(a)) < movers.Time(frameOfPath.at(b));
    });
    Load(sorted);
    platform::RunOnMain([this] {
      // Checked when the task runs, not when it is queued, because the test may have closed the
      // window and cleared the pointer in between.
      if (dlg) dlg->OnImagesLoaded();
    });
    return true;
  }
  void AddStatusLine(const std::string& text) override { status.push_back(text); }

  // The frames of these paths (frameOfPath) become the loaded images.
  void Load(const std::vector<std::string>& paths) {
    // A new set is built and swapped in, never changed in place, because a worker may still be
    // reading the old one.
    auto f = std::make_shared<PhemuLoadedFrames>();
    f->width = movers.width;
    f->height = movers.height;
    for (const std::string& path : paths) {
      // at() throws for a path that WriteFrames did not register, so asking for a file that should
      // have been left out cannot go unnoticed.
      const int i = frameOfPath.at(path);
      f->pixels.push_back(movers.Frame(i));
      f->times.push_back(movers.Time(i));
      f->paths.push_back(path);
    }
    frames = f;
  }

  PhemuMovers movers;
  std::map<std::string, int> frameOfPath;
  std::shared_ptr<PhemuLoadedFrames> frames = std::make_shared<PhemuLoadedFrames>();
  CPhemuPhotometryDlg* dlg = nullptr;
  bool viewer = true;
  int centerX = 0, centerY = 0, frame = 0, otherFrame = 0;
  PhemuRegion region;
  std::vector<std::array<int, 3>> goTo;
  int apertureWindows = 0, resets = 0;
  APERTURE_SETTINGS aperture = [] {
    APERTURE_SETTINGS a;
    InitApertureSettings(&a);
    return a;
  }();
  bool refuseAdding = false;
  std::vector<std::vector<std::string>> batches;
  std::vector<std::string> added, status;
  // Declared before the photometry window, which is built on this host; members are constructed in
  // order of declaration and destroyed in reverse.
  lctest::PhoDlgTestHost phoHost;
  lctest::PhoDlgTestView phoView;
  CPhotometryDlg photometry;
  bool photometryShown = false;
};

class PhemuDlgTest : public ::testing::Test {
 protected:
  // The window gets the host and the host gets the window: the logic calls the host, and the host
  // reports loaded images back through this pointer.
  PhemuDlgTest() : dlg(std::make_unique<CPhemuPhotometryDlg>(&host, &view)) { host.dlg = dlg.get(); }
  ~PhemuDlgTest() override {
    dlg.reset();
    platform::DefaultPlainLoop().RunFor(0.05);
  }

  // Frames 0 .. count - 1 written to the folder as f<i>.fits.
  void WriteFrames(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string path = (dir / ("f" + std::to_string(i) + ".fits")).string();
      host.movers.WriteFrame(path, i);
      host.frameOfPath[path] = i;
      paths.push_back(path);
    }
  }
  // Target and reference on their truth in frame i, shown as loaded image `image`, and a sky
  // region free of stars.
  void Mark(int i, int image) {
    // Both indexes are set alike because differing ones mean a stacked image, which is refused.
    // The target comes first: the reference and the region are refused without it, and moving it
    // to another image clears them.
    host.frame = host.otherFrame = image;
    // Truncation gives the whole pixel that contains the mover's centre.
    host.centerX = static_cast<int>(host.movers.TargetX(i));
    host.centerY = static_cast<int>(PhemuMovers::kTargetY);
    dlg->OnApplyTarget();
    host.centerX = static_cast<int>(host.movers.ReferenceX(i));
    host.centerY = static_cast<int>(PhemuMovers::kReferenceY);
    dlg->OnApplyReference();
    host.region = {60, 75, 20, 15};
    dlg->OnUpdateDrawnRegion();
  }
  // Starts a run and turns the main loop until it ends, or returns false at the time limit. A
  // refused start also leaves the window idle and returns true, so callers check the rows or sets
  // as well.
  bool RunToEnd() {
    dlg->OnGenerateMeasurements();
    return platform::DefaultPlainLoop().RunUntil([&] { return !dlg->IsRunning(); }, 60);
  }
  // Gets the frame numbers back from the rows' times, because image indexes start again with each
  // batch. With an interval of 60, a time 300 past the start is frame 5; rounding absorbs the
  // error of the division.
  std::vector<int> RowFrames() const {
    std::vector<int> out;
    for (const PhemuResultRow& row : dlg->GetRows()) {
      out.push_back(static_cast<int>(std::lround((row.time - host.movers.start) / host.movers.interval)));
    }
    return out;
  }

  testsupport::ScopedAppData appData;
  testsupport::TempDir dir;
  testsupport::RecordingMessageBox alerts;
  PhemuTestHost host{(dir / "auto.pho").string()};
  PhemuTestView view;
  // Declared after the host and the view whose pointers it receives, so it is also destroyed
  // before them.
  std::unique_ptr<CPhemuPhotometryDlg> dlg;
  std::vector<std::string> paths;
};

// Everything is wrong at the outset, and each step mends only what was just refused. The next
// message therefore proves which check comes next, and swapping two checks would fail here.
TEST_F(PhemuDlgTest, AStartIsRefusedInTheOrderOfItsChecks) {
  WriteFrames(1);
  host.Load({paths[0]});
  dlg->LoadSettings();
  struct Step {
    const char* refusal;
    std::function<void()> mend;  // what the next step has put right
  };
  const Step steps[] = {
      {"Image Viewer is not open; please load images and open the Image Viewer.", [&] { host.viewer = true; }},
      {"Search radius must be at least 1 pixel", [&] { view.radius = "10"; }},
      {"Max size must be at least 0.1 GB", [&] { view.maxSize = "0.1"; }},
      {"Please set the target location.", [&] { dlg->OnApplyTarget(); }},
      {"Please set the reference location.", [&] { dlg->OnApplyReference(); }},
      {"Please set the target sky background.",
       [&] {
         host.region = {60, 75, 20, 15};
         dlg->OnUpdateDrawnRegion();
       }},
      {"Failed to initialize file list.", nullptr},
  };
  host.viewer = false;
  view.radius = "0";
  view.maxSize = "0.05";
  // Processing the whole folder needs the file list, which is what the last step makes fail.
  dlg->OnChkProcAll(true);
  // The last step's image lies in a folder that cannot be listed.
  host.frames->paths[0] = (dir / "gone" / "f0.fits").string();
  for (const Step& step : steps) {
    const size_t before = alerts.Count();
    dlg->OnGenerateMeasurements();
    // Exactly one alert for each attempt: a start must stop at its first refusal.
    ASSERT_EQ(alerts.Count(), before + 1) << step.refusal;
    EXPECT_EQ(alerts.LastAlert(), std::string("Error: ") + step.refusal);
    EXPECT_EQ(alerts.Alerts().back().request.style, MessageBoxStyle::kCritical);
    EXPECT_FALSE(dlg->IsRunning());
    if (step.mend) step.mend();
  }
  // The settings were written before the file list was tried.
  SETTINGS_PHEMU_PHOTOMETRY stored;
  ASSERT_TRUE(ReadPhemuPhotometrySettings(&stored));
  // 0.1 is the limit itself, so the smallest size allowed is accepted and stored.
  EXPECT_EQ(stored.maxSizeGB, 0.1);
  EXPECT_EQ(stored.searchRadius, 10);
  EXPECT_EQ(stored.processAll, 1);
  // None of the refused starts switched the window to its running state.
  EXPECT_TRUE(view.running.empty());
}

TEST_F(PhemuDlgTest, MarkingKeepsToTheTargetsImage) {
  dlg->OnApplyReference();
  EXPECT_EQ(alerts.LastAlert(), "Error: Please set the target first.");
  // The sky region depends on the target just as the reference does.
  dlg->OnUpdateDrawnRegion();
  EXPECT_EQ(alerts.LastAlert(), "Error: Please set the target first.");
  host.frame = host.otherFrame = 5;
  host.centerX = 40, host.centerY = 35;
  dlg->OnApplyTarget();
  EXPECT_EQ(dlg->GetTargetImage(), 5);
  EXPECT_EQ(view.gotoTarget, std::make_pair(std::string("Go To"), true));

  // The first two cases carry a usable region, so only the choice of image can refuse them. The
  // region that is taken comes last, which lets each refusal also check that nothing has been set
  // yet.
  struct Case {
    int frame, otherFrame;
    PhemuRegion region;
    const char* refusal;  // null: the region is taken
  } cases[] = {
      {5, 6, {60, 75, 20, 15}, "Please select only a single image for PHEMU photometry (no stacked images)."},
      {3, 3, {60, 75, 20, 15}, "Please use the same image as the target."},
      {5, 5, {60, 75, 0, 15},
       "Please specify a region.\r\n(Hold down Shift key while dragging cursor inside Image Viewer)"},
      {5, 5, {60, 75, 20, 15}, nullptr},
  };
  for (const Case& c : cases) {
    host.frame = c.frame, host.otherFrame = c.otherFrame;
    host.region = c.region;
    const size_t before = alerts.Count();
    dlg->OnUpdateDrawnRegion();
    if (c.refusal) {
      EXPECT_EQ(alerts.LastAlert(), std::string("Error: ") + c.refusal);
      EXPECT_FALSE(dlg->GetSkyRegion().set);
    } else {
      EXPECT_EQ(alerts.Count(), before);
      EXPECT_TRUE(dlg->GetSkyRegion().set);
      EXPECT_EQ(view.skyText, "SET");
    }
  }
  // The target is on image 5, so a reference on image 4 is refused, and the same action on 5 then
  // succeeds.
  host.frame = host.otherFrame = 4;
  dlg->OnApplyReference();
  EXPECT_EQ(alerts.LastAlert(), "Error: Please use the same image as the target.");
  host.frame = host.otherFrame = 5;
  host.centerX = 42, host.centerY = 62;
  dlg->OnApplyReference();
  EXPECT_EQ(view.gotoReference, std::make_pair(std::string("Go To"), true));
  dlg->OnGotoReference();
  ASSERT_EQ(host.goTo.size(), 1u);
  EXPECT_EQ(host.goTo[0], (std::array<int, 3>{5, 42, 62}));

  // The target set again on another frame: the reference and the sky region go.
  host.frame = host.otherFrame = 2;
  dlg->OnApplyTarget();
  EXPECT_FALSE(dlg->GetReference().set);
  EXPECT_FALSE(dlg->GetSkyRegion().set);
  EXPECT_EQ(view.gotoReference, std::make_pair(std::string("[ Not Set ]"), false));
  EXPECT_EQ(view.skyText, "Not Set");
  // The viewer's centre has not moved since the reference was set, so the new target has the same
  // 42, 62, now on image 2.
  dlg->OnGotoTarget();
  EXPECT_EQ(host.goTo.back(), (std::array<int, 3>{2, 42, 62}));
  // The same frame keeps them.
  dlg->OnApplyReference();
  host.region = {60, 75, 20, 15};
  dlg->OnUpdateDrawnRegion();
  dlg->OnApplyTarget();
  EXPECT_TRUE(dlg->GetReference().set);
  EXPECT_TRUE(dlg->GetSkyRegion().set);
}

TEST_F(PhemuDlgTest, ARunOverTenFramesEndsInTheTargetAndReferenceSets) {
  WriteFrames(10);
  host.Load(paths);
  host.aperture.radius1[0] = host.aperture.radius2[0] = 5;
  dlg->LoadSettings();
  Mark(5, 5);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(view.running, (std::vector<bool>{true, false}));
  // The marked frame is measured first, then the pass goes back to frame 0 and after that forward
  // from frame 6. Each direction starts next to the marked frame, where the movers are closest to
  // their known places.
  EXPECT_EQ(RowFrames(), (std::vector<int>{5, 4, 3, 2, 1, 0, 6, 7, 8, 9}));

  const auto& rows = dlg->GetRows();
  const ObservationList& targets = dlg->GetTargetResults();
  const ObservationList& references = dlg->GetReferenceResults();
  ASSERT_EQ(targets.size(), 10u);
  ASSERT_EQ(references.size(), 10u);
  for (size_t k = 0; k < rows.size(); ++k) {
    // All ten frames were loaded at once and in order, so here the image index is also the frame
    // number.
    const int i = rows[k].imageIndex;
    const OBSERVATION_ENTRY& t = *targets[k];
    const OBSERVATION_ENTRY& r = *references[k];
    EXPECT_EQ(t.flux, rows[k].targetFlux);
    EXPECT_EQ(r.flux, rows[k].refFlux);
    // The magnitude comes from the flux alone, with no zero point: a flux of 100 gives -5.
    EXPECT_NEAR(t.mag, -2.5 * std::log10(rows[k].targetFlux), 1e-12);
    // The magnitude error is the inverse of the signal-to-noise ratio: a ratio of 50 gives 0.02.
    EXPECT_NEAR(r.rmsMag, 1 / rows[k].refSnr, 1e-12);
    // The tracked pixel holds the mover's centre.
    EXPECT_EQ(t.x, std::floor(host.movers.TargetX(i))) << "frame " << i;
    EXPECT_EQ(t.y, std::floor(PhemuMovers::kTargetY));
    EXPECT_EQ(r.x, std::floor(host.movers.ReferenceX(i))) << "frame " << i;
    // Each observation comes from a single frame, so the first and last frame, time and exposure
    // are the same.
    EXPECT_EQ(t.frameFirst, i);
    EXPECT_EQ(t.frameLast, i);
    EXPECT_EQ(t.timeFirst, host.movers.Time(i));
    EXPECT_EQ(t.timeLast, host.movers.Time(i));
    EXPECT_EQ(t.exposureFirst, 30);
    EXPECT_EQ(t.exposureLast, 30);
    EXPECT_EQ(t.pixelScale, 1.5);
    // The aperture radius of 5 pixels is reported with half a pixel added and in the units of the
    // pixel scale: 5.5 * 1.5 = 8.25.
    EXPECT_EQ(t.photAp, 5.5 * 1.5);
    EXPECT_EQ(t.refStars, nullptr);
  }

  // The target's set comes first and the reference's second; the names below rely on this order.
  std::vector<PhotometrySetPtr>& sets = host.photometry.Sets().Sets();
  ASSERT_EQ(sets.size(), 2u);
  const char* names[] = {"TARGET", "REF"};
  for (int s = 0; s < 2; ++s) {
    ASSERT_EQ(sets[s]->entries.size(), 10u) << names[s];
    for (const PhotometryEntryPtr& entry : sets[s]->entries) {
      EXPECT_STREQ(entry->band, "R");
      ASSERT_NE(entry->observation, nullptr);
      EXPECT_STREQ(entry->observation->provID, names[s]);
    }
    EXPECT_STREQ(sets[s]->metadata->objectName, names[s]);
  }
  EXPECT_EQ(sets[0]->entries[0]->magMeasured, targets[0]->mag);
  // Without processAll the locations stay for another run.
  EXPECT_TRUE(dlg->GetTarget().set);
  EXPECT_TRUE(host.batches.empty());
}

TEST_F(PhemuDlgTest, AFolderRunLoadsTheEarlierThenTheLaterFramesAndNeverTheOddOne) {
  host.movers.step = 3;  // restarting at the set location would lose the movers five frames on
  WriteFrames(12);
  // A copy of the movers writes one more file to the folder, a pixel wider than the others. Its
  // size does not fit the loaded frames, so it must appear in neither batch.
  PhemuMovers odd = host.movers;
  odd.width += 1;
  odd.WriteFrame(dir / "odd.fits", 3);
  host.Load({paths[5], paths[6], paths[7]});
  dlg->LoadSettings();
  dlg->OnChkProcAll(true);
  view.maxSize = "0.1";
  // Frame 6 is loaded image 1, because the loaded images are frames 5, 6 and 7.
  Mark(6, 1);
  ASSERT_TRUE(RunToEnd());

  ASSERT_EQ(host.batches.size(), 2u);
  // Each batch runs outwards from the loaded frames: the earlier files from 4 down to 0, the later
  // ones from 8 up to 11.
  EXPECT_EQ(host.batches[0], (std::vector<std::string>{paths[4], paths[3], paths[2], paths[1], paths[0]}));
  EXPECT_EQ(host.batches[1], (std::vector<std::string>{paths[8], paths[9], paths[10], paths[11]}));
  // The loaded images are dropped once for each batch, so two batches mean two resets.
  EXPECT_EQ(host.resets, 2);
  // The loaded images come first, in the order 6, 5, 7, followed by the earlier batch and then the
  // later one.
  EXPECT_EQ(RowFrames(), (std::vector<int>{6, 5, 7, 4, 3, 2, 1, 0, 8, 9, 10, 11}));
  for (const PhemuResultRow& row : dlg->GetRows()) {
    const int i = static_cast<int>(std::lround((row.time - host.movers.start) / 60));
    // Tracking has to stay within half a pixel of the truth in each frame, including the first one
    // of a new batch.
    EXPECT_LT(std::hypot(row.targetX - host.movers.TargetX(i), row.targetY - PhemuMovers::kTargetY), 0.5) << i;
    EXPECT_LT(std::hypot(row.refX - host.movers.ReferenceX(i), row.refY - PhemuMovers::kReferenceY), 0.5) << i;
    EXPECT_NEAR(row.targetFlux / row.refFlux, 0.4, 0.02) << i;
  }
  for (const PhemuFileEntry& entry : dlg->GetFileList().Entries()) EXPECT_TRUE(entry.loaded) << entry.path;
  ASSERT_EQ(host.photometry.Sets().Sets().size(), 2u);
  // Three frames loaded at the start, five earlier and four later ones make twelve.
  EXPECT_EQ(host.photometry.Sets().Sets()[0]->entries.size(), 12u);
  // A folder run clears the locations.
  EXPECT_FALSE(dlg->GetTarget().set);
  EXPECT_FALSE(dlg->GetSkyRegion().set);
  EXPECT_EQ(view.gotoTarget, std::make_pair(std::string("[ Not Set ]"), false));
  EXPECT_EQ(view.skyText, "");
  // The window shows one run from start to end, although it took three passes.
  EXPECT_EQ(view.running, (std::vector<bool>{true, false}));
}

TEST_F(PhemuDlgTest, ABatchTheImageManagerRefusesEndsTheRunWithWhatWasMeasured) {
  WriteFrames(6);
  // Frames 0 to 2 are still to be loaded, so the run has to ask for a batch, and that request is
  // refused.
  host.Load({paths[3], paths[4], paths[5]});
  host.refuseAdding = true;
  dlg->LoadSettings();
  dlg->OnChkProcAll(true);
  Mark(4, 1);
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(host.status.size(), 1u);
  EXPECT_EQ(host.status[0], "PhemuPhotometry: Already adding files...please wait");
  // The rows of the images already loaded are kept, and they still go into both sets.
  EXPECT_EQ(RowFrames(), (std::vector<int>{4, 3, 5}));
  ASSERT_EQ(host.photometry.Sets().Sets().size(), 2u);
  EXPECT_EQ(host.photometry.Sets().Sets()[1]->entries.size(), 3u);
}

TEST_F(PhemuDlgTest, AnAbortStopsMeasuringAndTheRunEndsAsUsual) {
  WriteFrames(10);
  host.Load(paths);
  dlg->LoadSettings();
  dlg->OnChkProcAll(true);
  Mark(5, 5);
  // From image 5 the pass goes to 4 and then 3, so when the worker stops here two frames have been
  // measured. Set after Load, which replaces the object holding the gate.
  host.frames->holdAt = 3;
  dlg->OnGenerateMeasurements();
  {
    std::unique_lock<std::mutex> lock(host.frames->mutex);
    // Waits until the worker is really at the gate, so that the abort arrives in the middle of the
    // pass; the time limit turns a pass that never gets there into a failure, not a hang.
    ASSERT_TRUE(host.frames->changed.wait_for(lock, std::chrono::seconds(30), [&] { return host.frames->reached; }));
  }
  EXPECT_TRUE(dlg->IsRunning());
  dlg->OnGenerateMeasurements();  // "Abort"
  {
    // The flag changes under the mutex, so the worker cannot miss it between testing the flag and
    // going to sleep.
    std::lock_guard<std::mutex> lock(host.frames->mutex);
    host.frames->released = true;
  }
  host.frames->changed.notify_all();
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg->IsRunning(); }, 30));
  // Image 3 was being fetched when the abort came, so it is delivered but gets no row.
  EXPECT_EQ(RowFrames(), (std::vector<int>{5, 4}));
  // The start reads image 0's size; the pass then fetches all ten without measuring after the abort.
  EXPECT_EQ(host.frames->served, 1 + 10) << "the pass runs to its end without measuring";
  EXPECT_TRUE(host.batches.empty()) << "no batch after an abort";
  // An abort keeps what was measured: both sets are made from the two rows.
  EXPECT_EQ(host.photometry.Sets().Sets().size(), 2u);
  EXPECT_EQ(view.running, (std::vector<bool>{true, false}));
}

TEST_F(PhemuDlgTest, ClosingDuringAPassLeavesTheWorkerItsRecords) {
  WriteFrames(10);
  host.Load(paths);
  dlg->LoadSettings();
  Mark(5, 5);
  host.frames->holdAt = 3;
  dlg->OnGenerateMeasurements();
  {
    std::unique_lock<std::mutex> lock(host.frames->mutex);
    ASSERT_TRUE(host.frames->changed.wait_for(lock, std::chrono::seconds(30), [&] { return host.frames->reached; }));
  }
  // The window is destroyed while its worker is waiting inside the image source. The worker may
  // then use only what it shares, not the window's members.
  dlg.reset();
  host.dlg = nullptr;
  {
    std::lock_guard<std::mutex> lock(host.frames->mutex);
    host.frames->released = true;
  }
  host.frames->changed.notify_all();
  const std::shared_ptr<PhemuLoadedFrames> frames = host.frames;
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil(
      [&] {
        // The worker raises the count under this mutex, so the main thread takes it to read.
        std::lock_guard<std::mutex> lock(frames->mutex);
        return frames->served == 1 + 10;  // the start's look at image 0, then the whole pass
      },
      30));
  // Gives anything the worker posts at its end time to reach the main loop; without this the check
  // below could pass too early.
  platform::DefaultPlainLoop().RunFor(0.1);
  EXPECT_TRUE(host.photometry.Sets().Sets().empty()) << "the closed window adds no sets";
}

TEST_F(PhemuDlgTest, TheExportWritesTheRowsAndOffersToOpenTheFile) {
  dlg->OnExportCSV();
  EXPECT_EQ(alerts.LastAlert(), "Error: No measurements to export.");
  WriteFrames(2);
  host.Load(paths);
  dlg->LoadSettings();
  // Marking the first frame leaves nothing before it, so the run only goes forward.
  Mark(0, 0);
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(dlg->GetRows().size(), 2u);

  // The folder does not exist, so opening the file fails, and this has to be reported before any
  // offer to view it.
  view.csvPath = (dir / "missing" / "out.csv").string();
  dlg->OnExportCSV();
  EXPECT_EQ(view.proposed, "phemu_result.csv");
  EXPECT_EQ(alerts.LastAlert(),
            "Error: Unable to open file for writing. Please ensure it is not open in another application.");

  view.csvPath = (dir / "out.csv").string();
  alerts.QueueAnswers({0});  // "Yes"
  dlg->OnExportCSV();
  EXPECT_EQ(alerts.LastAlert(), "Success: Export OK; would you like to open the file for viewing?");
  EXPECT_EQ(view.opened, std::vector<std::string>{*view.csvPath});
  const std::string text = testsupport::ReadBinaryFile(*view.csvPath);
  EXPECT_EQ(text.rfind("DateObs,TgtX,TgtY,RefX,RefY,SkyBkgnd,FluxTgt,FluxRef,Tgt/Ref\r\n", 0), 0u);
  // One header line and two rows.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
  // The first line break must be the one just before frame 0's time, so the rows follow the header
  // directly and start with the date. If that text were missing, the two positions would differ.
  EXPECT_EQ(text.find("\r\n1700000000.000000,"), text.find("\r\n"));
}

}  // namespace
