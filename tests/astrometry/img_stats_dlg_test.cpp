// The image statistics tool: its settings file, the start checks, the sample, the workers' rows,
// the cap, cancel and the done message, over a catalogue field with a stand-in measurement.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "astrometry/catalog_codes.h"
#include "astrometry/img_stat_row.h"
#include "astrometry/img_stats_dlg.h"
#include "astrometry/star_catalog.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/catalog_field.h"
#include "support/file_bytes.h"
#include "support/recording_img_stats_receiver.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

constexpr int kFieldWidth = 400, kFieldHeight = 300;
constexpr double kFieldRa = 150, kFieldDec = 20, kFieldScale = 1.5;

// Stands in for the dialog's controls. A test plays the user by writing maxStarsText and selected,
// and the dialog reads them back through the getters; titles keeps the whole sequence of button
// captions, so that tests can check their order.
class RecordingImgStatsView : public ImgStatsView {
 public:
  std::string GetMaxStarsText() const override { return maxStarsText; }
  void SetMaxStarsText(const std::string& text) override { maxStarsText = text; }
  void SetSelectionItems(const std::vector<std::string>& list, int index) override {
    items = list;
    selected = index;
  }
  int GetSelectedIndex() const override { return selected; }
  void SetStartTitle(const std::string& title) override { titles.push_back(title); }
  // Progress only rises between resets, so a lower percentage that arrives late does not pull the
  // bar back. The highest value outlives ResetProgress, which lets a test see that 100 was reached
  // after the bar has returned to 0.
  void RaiseProgress(double percent) override {
    bar = std::max(bar, percent);
    highest = std::max(highest, bar);
  }
  void ResetProgress() override { bar = 0; }

  std::string maxStarsText;
  std::vector<std::string> items;
  int selected = -1;
  std::vector<std::string> titles;
  double bar = 0, highest = 0;
};

// Blocks every measurement until released, to hold workers in the middle of a collection.
class MeasurementGate {
 public:
  // A failed test may leave workers waiting: let them go rather than block in the destructor.
  ~MeasurementGate() { Open(); }
  // Close the gate before the collection starts; workers that have already passed are not called
  // back.
  void Close() { std::lock_guard<std::mutex> g(m_); open_ = false; }
  // The flag changes under the mutex, so a worker between testing it and going to sleep cannot
  // miss the wake-up. The notification follows once the lock is released, and wakes every waiter.
  void Open() {
    { std::lock_guard<std::mutex> g(m_); open_ = true; }
    cv_.notify_all();
  }
  void Pass() {
    // Counted before blocking and not taken back afterwards, so it is the number of arrivals so
    // far. It equals the number of held workers only while the gate is closed and the gate object
    // is new.
    ++waiting;
    std::unique_lock<std::mutex> g(m_);
    cv_.wait(g, [&] { return open_; });
  }
  std::atomic<int> waiting{0};

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = true;
};

// Hands the dialog whatever a test has put in the fields. The catalogue and the receiver are plain
// pointers owned by the fixture or the test, while the scene is shared, so a worker that holds it
// keeps it alive after the host's field is replaced.
class FakeImgStatsHost : public ImgStatsHost {
 public:
  StarCatalog* GetStarCatalog() override { return catalog; }
  int GetProcessorCount() override { return processors; }
  std::shared_ptr<const IMG_STATS_SCENE> CaptureScene() override { return scene; }
  void PrepareReport() override { ++prepared; }
  CWnd* GetReportReceiver() override { return receiver; }

  StarCatalog* catalog = nullptr;
  int processors = 4;
  std::shared_ptr<const IMG_STATS_SCENE> scene;
  CWnd* receiver = nullptr;
  int prepared = 0;
};

// A scene over the field's plate whose measurement finds each object where the plate puts it,
// measured `raOffsetArcsec` further east, with magnitude 20 - x / 100.
std::shared_ptr<IMG_STATS_SCENE> MakeScene(double raOffsetArcsec = 0, MeasurementGate* gate = nullptr,
                                           int width = kFieldWidth, int height = kFieldHeight) {
  auto scene = std::make_shared<IMG_STATS_SCENE>();
  // The plate keeps the field's size even when the caller passes another width or height. A
  // narrower image thus cuts stars off without moving them.
  scene->wcs = testsupport::CatalogTanPlate(kFieldWidth, kFieldHeight, kFieldRa, kFieldDec, kFieldScale);
  scene->width = width;
  scene->height = height;
  scene->gain = 2;
  // The lambda captures a copy of the plate. Capturing the shared scene instead would make the
  // scene own itself through its own measure member, and it would not be freed.
  const WCS_SOLUTION wcs = scene->wcs;
  scene->measure = [wcs, raOffsetArcsec, gate](const StarCatalog&, double x, double y, IMG_STATS_MEASUREMENT* m) {
    // The gate is held by address, so it has to outlive every worker that may still measure
    // through this scene.
    if (gate) gate->Pass();
    // The measurement counts pixel centres as whole numbers and the WCS as halves, so x = 120 is
    // 120.5 on the plate.
    const auto sky = WcsPixelToSky(wcs, x + 0.5, y + 0.5);
    // The centroid is shifted by a tenth of a pixel each way, so a row that mixed up the predicted
    // and the measured position would show it.
    m->x = x + 0.1;
    m->y = y - 0.1;
    // The offset is an angle on the sky, so it is divided by the cosine of the declination to
    // become a difference in RA. At declination 20, one arcsecond east is about 1.064 arcseconds
    // of RA.
    m->ra = sky[0] + raOffsetArcsec / 3600.0 / std::cos(sky[1] * M_PI / 180.0);
    m->dec = sky[1];
    m->mag = 20 - x / 100;
    m->fwhm = 3;
    m->netFlux = 1000;
    m->snr = 50;
    m->peakLevel = 4;
    m->secondSnr = 45;
    return true;
  };
  return scene;
}

// A catalogue reduced to the field with `count` stars on a grid inside it.
std::unique_ptr<StarCatalog> MakeFieldCatalog(int count) {
  auto catalog = std::make_unique<StarCatalog>(nullptr);
  const WCS_SOLUTION wcs = testsupport::CatalogTanPlate(kFieldWidth, kFieldHeight, kFieldRa, kFieldDec, kFieldScale);
  for (int i = 0; i < count; ++i) {
    // Twelve stars to a row, 30 pixels apart, with rows 25 pixels apart. The fixture's 60 stars
    // fill five rows, and the last one, i = 59, stands at (350, 120).
    const double x = 20 + (i % 12) * 30, y = 20 + (i / 12) * 25;
    const auto sky = WcsPixelToSky(wcs, x + 0.5, y + 0.5);
    double bands[11] = {};
    bands[8] = 12 + i * 0.01;
    catalog->AddStar(0, kCatalogKindEDR3, sky[0], sky[1], 0, 30, bands[8], bands);
  }
  CImgData image;
  testsupport::MakeCatalogImage(&image, kFieldWidth, kFieldHeight, kFieldRa, kFieldDec, kFieldScale);
  catalog->SetSettings(testsupport::CatalogTestSettings(kCatalogKindEDR3, false));
  // ASSERT_TRUE returns without a value and so cannot be used in a function that returns one; a
  // failure here is recorded and the catalogue is still handed back.
  EXPECT_TRUE(catalog->ReduceStarsForImage(&image));
  return catalog;
}

// Rows are recognised by the pair (tRA, tDE), since the grid puts every star at a different place.
// The order of the rows is kept, so a caller that compares runs with several workers must sort
// first.
std::vector<std::pair<double, double>> SkyOf(const std::vector<IMG_STAT>& rows) {
  std::vector<std::pair<double, double>> out;
  for (const IMG_STAT& r : rows) out.emplace_back(r.tRA, r.tDE);
  return out;
}

class ImgStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    // Messages still queued from an earlier test are handled before the receiver is connected, so
    // they cannot count towards this one.
    platform::DefaultPlainLoop().ProcessPending();
    catalog_ = MakeFieldCatalog(60);
    host_.catalog = catalog_.get();
    host_.scene = MakeScene();
    host_.receiver = &receiver_;
    dlg_ = std::make_unique<CImgStatsDlg>(&view_, &host_);
    dlg_->OnLoad();
  }

  // Presses Start with the fields set and waits for the done message.
  void Collect(const std::string& maxStars, int selection) {
    view_.maxStarsText = maxStars;
    view_.selected = selection;
    // The count before the start is remembered, so the helper also works for a second collection
    // with the same receiver.
    const int done = receiver_.doneCount;
    const size_t alerts = alerts_.Count();
    dlg_->OnStart();
    // A rejected start shows an alert and sends no done message, so it is caught here rather than
    // by the wait running out. The text after << is evaluated only on failure, when the alert list
    // is not empty. An ASSERT in this helper leaves the helper, not the calling test.
    ASSERT_EQ(alerts_.Count(), alerts) << alerts_.Alerts().back().request.text;
    // The workers' messages are delivered by the main loop, so the test has to run the loop while
    // it waits instead of blocking.
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return receiver_.doneCount > done; }, 30));
  }

  // Members are destroyed in reverse order, so the dialog goes first, while the view, the host,
  // the receiver and the catalogue it works with still exist. A new member that the dialog uses
  // belongs above dlg_.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  std::unique_ptr<StarCatalog> catalog_;
  FakeImgStatsHost host_;
  testsupport::RecordingImgStatsReceiver receiver_;
  RecordingImgStatsView view_;
  std::unique_ptr<CImgStatsDlg> dlg_;
};

TEST(ImgStatsSettings, FileHoldsVersionMaxStarsAndSelection) {
  testsupport::ScopedAppData appData;
  SETTINGS_IMG_STATS s;
  // The application data folder is new, so there is no file: the read reports false and leaves the
  // defaults.
  EXPECT_FALSE(ReadImgStatsSettings(&s));
  EXPECT_EQ(s.maxStars, 2000);
  EXPECT_EQ(s.selection, 1);

  const std::vector<uint8_t> bytes = {0x01, 0x00, 0x02, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  testsupport::WriteBytes(appData.File("conf_img_stats.dat"), bytes);
  ASSERT_TRUE(ReadImgStatsSettings(&s));
  EXPECT_EQ(s.maxStars, 300);
  EXPECT_EQ(s.selection, 0);
  ASSERT_TRUE(SaveImgStatsSettings(s));
  // Saving what was read must reproduce the file byte for byte, which guards the layout in both
  // directions.
  EXPECT_EQ(testsupport::ReadBytes(appData.File("conf_img_stats.dat")), bytes);

  // Another version word or a short file leaves the defaults.
  for (const std::vector<uint8_t>& foreign :
       {std::vector<uint8_t>{0x00, 0x00, 0x02, 0x00, 0x2C, 0x01, 0, 0, 0, 0, 0, 0},
        std::vector<uint8_t>{0x01, 0x00, 0x02, 0x00, 0x2C, 0x01, 0, 0}}) {
    testsupport::WriteBytes(appData.File("conf_img_stats.dat"), foreign);
    // s still holds 300 and 0 when the loop begins, so the defaults expected below show that a
    // failed read resets the structure rather than leaving it alone.
    EXPECT_FALSE(ReadImgStatsSettings(&s));
    EXPECT_EQ(s.maxStars, 2000);
    EXPECT_EQ(s.selection, 1);
  }
}

TEST_F(ImgStatsTest, LoadFillsTheControlsFromTheSavedSettings) {
  EXPECT_EQ(view_.maxStarsText, "2000");
  EXPECT_EQ(view_.items, (std::vector<std::string>{"Fixed", "Random"}));
  EXPECT_EQ(view_.selected, 1);

  // A stored selection outside the pop-up selects "Fixed".
  SaveImgStatsSettings(SETTINGS_IMG_STATS{75, 7});
  // Loading falls back to the first item for index 7, whereas Start refuses an index outside the
  // list.
  dlg_->OnLoad();
  EXPECT_EQ(view_.maxStarsText, "75");
  EXPECT_EQ(view_.selected, 0);
}

TEST_F(ImgStatsTest, StartChecksFieldsThenCatalogueInOrder) {
  StarCatalog empty(nullptr);
  // This catalogue has a star but has not been reduced to an image, so it gets past the empty
  // check and stops at the third one.
  auto unreduced = std::make_unique<StarCatalog>(nullptr);
  double bands[11] = {};
  unreduced->AddStar(0, kCatalogKindEDR3, kFieldRa, kFieldDec, 0, 30, 12, bands);
  // The saved flag tells whether the settings file exists after the failed start. Field errors
  // come before the save and catalogue errors after it, so a user's valid entries are kept even
  // when the catalogue is missing.
  struct Case {
    std::string maxStars;
    int selection;
    StarCatalog* catalog;
    const char* message;
    bool saved;
  };
  const Case cases[] = {
      {"0", 1, nullptr, "'Max Stars' must be at least 1", false},
      {"-3", 1, nullptr, "'Max Stars' must be at least 1", false},
      {"abc", 1, nullptr, "'Max Stars' must be at least 1", false},
      {"10", -1, nullptr, "Please choose a valid star selection.", false},
      {"10", 2, nullptr, "Please choose a valid star selection.", false},
      {"10", 0, nullptr, "Star catalog not loaded (1)", true},
      {"11", 1, &empty, "Star catalog not loaded (2)", true},
      {"12", 0, unreduced.get(), "Star catalog not loaded (3)", true},
  };
  // The field cases run with a null catalogue as well, so their messages also prove that the
  // fields are examined first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this, a file saved by an earlier case would make a later read succeed. The differing
    // numbers 10, 11 and 12 also tie each saved value to its own case.
    std::filesystem::remove(appData_.File("conf_img_stats.dat"));
    const size_t before = alerts_.Count();
    host_.catalog = c.catalog;
    view_.maxStarsText = c.maxStars;
    view_.selected = c.selection;
    dlg_->OnStart();
    // Exactly one more alert: a start ends at the first check that fails.
    ASSERT_EQ(alerts_.Count(), before + 1);
    const auto alert = alerts_.Alerts().back().request;
    EXPECT_EQ(alert.caption, "Error");
    EXPECT_EQ(alert.text, c.message);
    EXPECT_EQ(alert.style, MessageBoxStyle::kCritical);
    EXPECT_FALSE(dlg_->IsCollecting());
    EXPECT_EQ(host_.prepared, 0);
    SETTINGS_IMG_STATS saved;
    EXPECT_EQ(ReadImgStatsSettings(&saved), c.saved);
    if (c.saved) {
      EXPECT_EQ(saved.maxStars, std::stoi(c.maxStars));
    }
  }
  EXPECT_TRUE(view_.titles.empty());
}

TEST_F(ImgStatsTest, WorkersStopAtMaxStarsAndTheDoneMessageArrivesOnce) {
  host_.processors = 16;
  Collect("25", 1);
  // Sixteen processors give only six workers, so the number of workers is capped.
  EXPECT_EQ(dlg_->GetWorkerCount(), 6);
  EXPECT_EQ(host_.prepared, 1);
  EXPECT_EQ(receiver_.rows.size(), 25u);
  EXPECT_EQ(dlg_->GetCollectedCount(), 25);
  EXPECT_EQ(receiver_.doneCount, 1);
  // The row count was noted when the done message came; 25 means that no row arrived after it.
  EXPECT_EQ(receiver_.rowsAtDone, 25u);
  EXPECT_TRUE(std::all_of(receiver_.maxStars.begin(), receiver_.maxStars.end(), [](int64_t m) { return m == 25; }));
  // The sample is cut to Max Stars; the rows are stars of it, each once.
  EXPECT_EQ(dlg_->GetSample().size(), 25u);
  auto sky = SkyOf(receiver_.rows);
  // std::unique finds equal neighbours only, so the positions are sorted first.
  std::sort(sky.begin(), sky.end());
  EXPECT_EQ(std::unique(sky.begin(), sky.end()), sky.end());
  EXPECT_EQ(view_.titles, (std::vector<std::string>{"Cancel", "Start"}));
  EXPECT_EQ(view_.highest, 100);
  EXPECT_EQ(view_.bar, 0);
  EXPECT_FALSE(dlg_->IsCollecting());
  // The loop runs a little longer to give a second done message the chance to appear.
  platform::DefaultPlainLoop().RunFor(0.05);
  EXPECT_EQ(receiver_.doneCount, 1);
}

TEST_F(ImgStatsTest, FixedSampleRepeatsAndWorkerCountsGiveTheSameRows) {
  // With one worker the rows arrive in sample order, so two runs can be compared directly, without
  // sorting.
  host_.processors = 1;
  Collect("40", 0);
  // A copy is needed, because the next collection draws the dialog's sample again.
  const CatalogStarList first = dlg_->GetSample();
  const auto firstRows = SkyOf(receiver_.rows);
  // The receiver adds to its rows from run to run, so they are cleared between collections.
  receiver_.rows.clear();
  Collect("40", 0);
  ASSERT_EQ(dlg_->GetSample().size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(dlg_->GetSample()[i].ra, first[i].ra);
    EXPECT_EQ(dlg_->GetSample()[i].dec, first[i].dec);
  }
  EXPECT_EQ(SkyOf(receiver_.rows), firstRows);
  // The sample is shuffled, not the field list's order.
  bool shuffled = false;
  // One differing position is enough: a shuffle may leave some stars where they were.
  for (size_t i = 0; i < first.size(); ++i) shuffled |= first[i].ra != catalog_->GetFieldStars()[i]->ra;
  EXPECT_TRUE(shuffled);

  receiver_.rows.clear();
  host_.processors = 6;
  Collect("40", 0);
  auto six = SkyOf(receiver_.rows);
  auto one = firstRows;
  // Six workers finish in no fixed order, so both lists are sorted and only their contents are
  // compared.
  std::sort(six.begin(), six.end());
  std::sort(one.begin(), one.end());
  EXPECT_EQ(six, one);
}

TEST_F(ImgStatsTest, StarsOutsideTheImageAndFailedMeasurementsGiveNoRow) {
  // The scene's image is narrower than the catalogue's field: stars beyond column 200 drop out, and
  // the measurement fails for every star below row 60.
  auto scene = MakeScene(0, nullptr, 200, kFieldHeight);
  // The original function is copied first, because the lambda that replaces it in the same member
  // still calls it.
  auto measure = scene->measure;
  scene->measure = [measure](const StarCatalog& c, double x, double y, IMG_STATS_MEASUREMENT* m) {
    return y >= 60 && measure(c, x, y, m);
  };
  host_.scene = scene;
  Collect("1000", 1);
  ASSERT_FALSE(receiver_.rows.empty());
  size_t expected = 0;
  // The grid has a column at x = 20 + 6 * 30 = 200, exactly on the narrowed image's edge, where
  // rounding in the plate decides. The expected count is therefore worked out through the WCS and
  // not written as a fixed number.
  for (const CATALOG_STAR* s : catalog_->GetFieldStars()) {
    const auto p = WcsSkyToPixel(scene->wcs, s->ra, s->dec);
    expected += p[0] - 0.5 < 200 && p[1] - 0.5 >= 60;
  }
  EXPECT_EQ(receiver_.rows.size(), expected);
  for (const IMG_STAT& r : receiver_.rows) {
    EXPECT_LT(r.in_x, 200);
    EXPECT_GE(r.in_y, 60);
  }
  // The collected count covers rows, not stars tried; stars that were dropped or failed to measure
  // do not add to it.
  EXPECT_EQ(dlg_->GetCollectedCount(), static_cast<int>(expected));
}

TEST_F(ImgStatsTest, WithoutASceneTheCollectionEndsEmpty) {
  // A null scene is not a start error: no alert is shown, and the done message still arrives to
  // bring the Start button back.
  host_.scene = nullptr;
  Collect("10", 1);
  EXPECT_TRUE(receiver_.rows.empty());
  EXPECT_EQ(receiver_.doneCount, 1);
  EXPECT_EQ(view_.titles.back(), "Start");
}

// The dispatch pool runs at least two jobs at once on any machine (one core or more); the tests
// that hold every worker at the gate use that many.
constexpr int kHeldWorkers = 2;

TEST_F(ImgStatsTest, CancelStopsEveryWorkerAfterItsCurrentStar) {
  host_.processors = kHeldWorkers;
  view_.maxStarsText = "1000";
  view_.selected = 1;
  for (int repeat = 0; repeat < 5; ++repeat) {
    SCOPED_TRACE(repeat);
    // Each round needs a new gate, because the arrival count does not go down. The gate dies at
    // the end of the round, after the done message has shown that the workers are finished with
    // it.
    MeasurementGate gate;
    gate.Close();
    host_.scene = MakeScene(0, &gate);
    receiver_.rows.clear();
    receiver_.doneCount = 0;
    view_.titles.clear();
    dlg_->OnStart();
    // Cancel is pressed only once both workers are inside a measurement, which makes the number of
    // rows predictable.
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return gate.waiting.load() == kHeldWorkers; }, 30));
    // A second OnStart during a collection is the cancel. The collection counts as running until
    // the workers have ended, hence IsCollecting is still true below.
    dlg_->OnStart();
    EXPECT_EQ(view_.titles.back(), "Aborting...");
    EXPECT_TRUE(dlg_->IsCollecting());
    gate.Open();
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return receiver_.doneCount == 1; }, 30));
    // Each worker finishes the star in hand, delivers its row and takes no other: two workers, two
    // rows, although 60 stars were on offer.
    EXPECT_EQ(receiver_.rows.size(), static_cast<size_t>(kHeldWorkers));
    EXPECT_EQ(view_.titles, (std::vector<std::string>{"Cancel", "Aborting...", "Start"}));
    platform::DefaultPlainLoop().RunFor(0.02);
    EXPECT_EQ(receiver_.doneCount, 1);
    EXPECT_FALSE(dlg_->IsCollecting());
  }

  // The next Start collects afresh.
  receiver_.rows.clear();
  // The host still holds the last round's scene, whose measurement points to a gate that no longer
  // exists. It must be replaced before the next start.
  host_.scene = MakeScene();
  Collect("5", 1);
  EXPECT_EQ(receiver_.rows.size(), 5u);
}

TEST_F(ImgStatsTest, ClosingTheWindowDuringACollectionLetsTheWorkersEnd) {
  MeasurementGate gate;
  gate.Close();
  host_.processors = kHeldWorkers;
  host_.scene = MakeScene(0, &gate);
  view_.maxStarsText = "1000";
  view_.selected = 1;
  dlg_->OnStart();
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return gate.waiting.load() == kHeldWorkers; }, 30));
  // The workers are still held at the closed gate, so a destructor that waited for them would hang
  // here.
  dlg_.reset();
  // Cleared after the dialog has gone, so any title found at the end would be a call made to the
  // view on behalf of a closed window.
  view_.titles.clear();
  gate.Open();
  // The done message goes to the receiver even though the dialog that started the collection no
  // longer exists.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return receiver_.doneCount == 1; }, 30));
  // An upper bound only: the test leaves open whether a star in hand at closing still gives a row.
  EXPECT_LE(receiver_.rows.size(), static_cast<size_t>(kHeldWorkers));
  EXPECT_TRUE(view_.titles.empty());
}

TEST(ImgStatRow, ResidualsMagnitudesAndFluxFollowTheMeasurement) {
  const auto scene = MakeScene(1.0);
  StarCatalog catalog(nullptr);
  CATALOG_STAR star{};
  const auto sky = WcsPixelToSky(scene->wcs, 120.5, 80.5);
  star.ra = sky[0];
  star.dec = sky[1];
  star.magnitude = 19.0;
  const auto row = MeasureImgStatRow(*scene, catalog, star);
  ASSERT_TRUE(row);
  EXPECT_NEAR(row->in_x, 120, 1e-6);
  EXPECT_NEAR(row->in_y, 80, 1e-6);
  EXPECT_NEAR(row->ct_x, 120.1, 1e-6);
  EXPECT_NEAR(row->ct_y, 79.9, 1e-6);
  // The residual is catalogue minus measurement: a star measured one arcsecond too far east gives
  // -1.0, and MaxRes carries the size without the sign.
  EXPECT_NEAR(row->eRA, -1.0, 1e-6);
  EXPECT_NEAR(row->eDE, 0.0, 1e-6);
  EXPECT_NEAR(row->MaxRes, 1.0, 1e-6);
  EXPECT_DOUBLE_EQ(row->tMag, 19.0);
  // The measurement gives 20 - 120 / 100 = 18.8, and the catalogue's 19.0 minus that is 0.2.
  EXPECT_NEAR(row->cMag, 18.8, 1e-9);
  EXPECT_NEAR(row->dMag, 0.2, 1e-9);
  EXPECT_NEAR(row->adMag, 0.2, 1e-9);
  // The net flux is multiplied by the scene's gain: 1000 * 2 = 2000.
  EXPECT_DOUBLE_EQ(row->Flux, 2000);
  EXPECT_DOUBLE_EQ(row->FWHM, 3);
  EXPECT_DOUBLE_EQ(row->SNR_Obj, 50);
  EXPECT_DOUBLE_EQ(row->SNR_Pk, 4);
  EXPECT_DOUBLE_EQ(row->SNR_Second, 45);
  // A new row has no number yet; the report numbers its rows when the collection is done.
  EXPECT_EQ(row->row, 0);

  // The edges of image 0 in the pixel-centre convention.
  struct Edge {
    double x, y;
    bool inside;
  };
  // Each limit is tried from both sides: 0.001 is in and -0.01 out, 399.99 is in and 400.001 out.
  // The steps are far larger than the error of going to the sky and back.
  for (const Edge& e : {Edge{0.001, 0.001, true}, Edge{-0.01, 10, false}, Edge{10, -0.01, false},
                        Edge{kFieldWidth - 0.01, 10, true}, Edge{kFieldWidth + 0.001, 10, false},
                        Edge{10, kFieldHeight - 0.01, true}, Edge{10, kFieldHeight + 0.001, false}}) {
    const auto p = WcsPixelToSky(scene->wcs, e.x + 0.5, e.y + 0.5);
    star.ra = p[0];
    star.dec = p[1];
    EXPECT_EQ(MeasureImgStatRow(*scene, catalog, star).has_value(), e.inside) << e.x << "," << e.y;
  }
}

TEST(ImgStatRow, RaResidualAcrossRaZeroIsTakenTheShortWay) {
  auto scene = std::make_shared<IMG_STATS_SCENE>();
  scene->wcs = testsupport::CatalogTanPlate(100, 100, 0.0, 10, 1.5);
  scene->width = scene->height = 100;
  scene->measure = [](const StarCatalog&, double x, double y, IMG_STATS_MEASUREMENT* m) {
    m->x = x;
    m->y = y;
    m->ra = 0.5 / 3600;  // just east of RA 0
    m->dec = 10;
    return true;
  };
  StarCatalog catalog(nullptr);
  CATALOG_STAR star{};
  // The star is half an arcsecond west of RA 0 and the measurement half an arcsecond east. Plain
  // subtraction would give almost 360 degrees; the short way is -1 arcsecond, which cos(10
  // degrees) reduces to about -0.985 on the sky.
  star.ra = 360 - 0.5 / 3600;
  star.dec = 10;
  const auto row = MeasureImgStatRow(*scene, catalog, star);
  ASSERT_TRUE(row);
  EXPECT_NEAR(row->eRA, -1.0 * std::cos(10 * M_PI / 180), 1e-6);
}

}  // namespace
