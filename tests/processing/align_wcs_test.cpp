// Alignment by plate solution: the interpolation codes, the marked reference, the refusals of a
// run, StarMap's look-ups, and a star field written by astropy with TAN-SIP solutions (shifted and
// turned by 0.5 degree, and turned by 180 degrees) aligned onto its reference, against the star
// positions and against reproject's resampling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "compute/gpu_context.h"
#include "compute/kernel_table.h"
#include "compute/opencl_devices.h"
#include "compute/settings_gpu.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "processing/align_wcs.h"
#include "processing/star_map.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace {

// Codes 100 to 104 are the supported range, and 99 and 105 probe just outside it. The order is -1
// for bilinear and bicubic too, so -1 from LanczosOrderOfInterpolation does not by itself mean an
// unknown code; KernelOfInterpolation tells the two apart.
TEST(AlignWcsCodes, KernelAndLanczosOrderOfEachInterpolation) {
  const struct {
    int32_t code, kernel, order;
  } cases[] = {{99, -1, -1},
               {100, k_align_wcs_bilinear, -1},
               {101, k_align_wcs_bicubic, -1},
               {102, k_align_wcs_lanczos3, 3},
               {103, k_align_wcs_lanczos4, 4},
               {104, k_align_wcs_lanczos5, 5},
               {105, -1, -1},
               {0, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(AlignWCS::KernelOfInterpolation(c.code), c.kernel) << c.code;
    EXPECT_EQ(AlignWCS::LanczosOrderOfInterpolation(c.code), c.order) << c.code;
  }
  // Pins the numbers at both ends of the group, so an entry inserted ahead of it or inside it in
  // the kernel numbering fails here.
  EXPECT_EQ(k_align_wcs_bilinear, 27);
  EXPECT_EQ(k_align_wcs_lanczos5, 31);
}

// The braces zero the remaining fields, so a star differs from another by its position alone.
EXTRACTED_STAR StarAt(double x, double y) {
  EXTRACTED_STAR s{};
  s.x = x;
  s.y = y;
  return s;
}

// Checks how stars are filed into cells and how a look-up settles limits and ties. The ten-pixel
// limit is inclusive, and a later star at an equal distance does not replace the one already
// found.
TEST(StarMapLookups, NearestWithinTenPixels) {
  StarMap map;
  map.Create(100, 70);
  EXPECT_EQ(map.Columns(), 4);
  EXPECT_EQ(map.Rows(), 3);
  EXTRACTED_STAR a = StarAt(40, 40), b = StarAt(-5, 3), c = StarAt(70, 40), d = StarAt(130, 10), e = StarAt(10, -40);
  EXTRACTED_STAR twin = StarAt(70, 40), g = StarAt(50, 50);
  // The order of insertion matters to the ties below: a goes in before g, and c before its twin at
  // the same place.
  EXPECT_TRUE(map.Insert(&a));
  EXPECT_TRUE(map.Insert(&g));
  // Truncation goes toward zero, so -5 lands in cell 0 although it lies left of the image, while
  // -40 is far enough out to give row -1 and be refused.
  EXPECT_TRUE(map.Insert(&b)) << "x = -5 is filed in column 0 by truncation";
  EXPECT_TRUE(map.Insert(&c));
  EXPECT_TRUE(map.Insert(&twin));
  EXPECT_FALSE(map.Insert(&d)) << "column 4 lies outside the map";
  EXPECT_FALSE(map.Insert(&e)) << "row -1 lies outside the map";
  // Worked distances: (34, 32) is 6 across and 8 up from a, so exactly 10 and still a match, while
  // (29.99, 40) is 10.01 away and finds nothing.
  const struct {
    double x, y;
    const EXTRACTED_STAR* expected;
  } cases[] = {
      {50.0, 40.0, &a},    // exactly 10 pixels from a and from g: the first met stays
      {30.0, 40.0, &a},    // exactly 10 pixels
      {29.99, 40.0, nullptr},  // 10.01 pixels
      {34.0, 32.0, &a},    // 10.0 along a diagonal
      {0.0, 3.0, &b},      // the star filed from x = -5
      {60.0, 40.0, &c},    // 10 from c, 14.1 from g, 20 from a
      {70.0, 45.0, &c},    // two stars at one place: the first filed
      {99.0, 69.0, nullptr},
  };
  // Compares addresses, not coordinates; that is how c can be told from its twin.
  for (const auto& k : cases) EXPECT_EQ(map.FindNearest(k.x, k.y), k.expected) << k.x << ", " << k.y;
  // The stars so far are locals of this test, so the map must let go of them without deleting
  // them. A look-up on the emptied map then returns null.
  map.Free(false);
  EXPECT_EQ(map.FindNearest(40, 40), nullptr);
  // Freed with its stars, the map deletes them.
  map.Create(64, 64);
  // Ownership passes to the map here: the test keeps no pointer, and Free(true) below releases the
  // star.
  EXPECT_TRUE(map.Insert(new EXTRACTED_STAR(StarAt(3, 3))));
  map.Free(true);
}

// Images over one processor-only compute context, loaded from files, their plate solutions read.
class LoadedWcsSet {
 public:
  // Loads the files in order, file i into slot i. A constructor cannot return a failure, so the
  // outcome is kept in loaded_ and each test checks Loaded() before using the images.
  LoadedWcsSet(const std::vector<std::string>& paths, int width, int height, bool processorOnly = true) {
    const int n = static_cast<int>(paths.size());
    // Room for n images at two bytes a pixel: three of 400 x 300 need 720000 bytes. The cast comes
    // first so that the whole product is worked out in 64 bits.
    loaded_ = context_.Init(static_cast<uint64_t>(width) * height * 2 * n, n, width, height, processorOnly, false);
    for (int i = 0; i < n; ++i) {
      // The reference points into the vector and is used within this pass alone, since the next
      // emplace_back may move the elements. The images themselves stay put behind their
      // unique_ptr, so pointers from Images() stay valid.
      auto& image = images_.emplace_back(std::make_unique<CImgData>());
      image->AttachBuffer(&context_);
      // After a first failure the && skips the remaining loads, so one bad file leaves loaded_
      // false for good.
      loaded_ = loaded_ && image->Load(paths[static_cast<size_t>(i)], i, true, true) == IMG_LOAD_OK;
      image->ReloadWCS();
    }
  }
  bool Loaded() const { return loaded_; }
  // Hands out plain pointers that the set still owns; they must not be used after the set is gone.
  std::vector<CImgData*> Images() const {
    std::vector<CImgData*> out;
    for (const auto& image : images_) out.push_back(image.get());
    return out;
  }
  CImgData& operator[](size_t i) { return *images_[i]; }
  const GpuContext& Context() const { return context_; }

 private:
  // Declared before images_ on purpose of lifetime: members are destroyed in reverse order, so the
  // images go first, while the context they are attached to still exists.
  GpuContext context_;
  std::vector<std::unique_ptr<CImgData>> images_;
  bool loaded_ = true;
};

// A run's environment that records its status lines.
struct RecordedRun {
  // Guards lines, because status text can arrive from several worker threads at once.
  std::mutex lock;
  std::vector<std::string> lines;
  int optimalCalls = 0;

  // The callbacks capture this record by address, so it has to outlive the run that uses the
  // environment.
  AlignWcsEnv Env(const std::vector<CImgData*>& images, int32_t interpolation, int optimal = 0) {
    AlignWcsEnv env;
    env.images = images;
    env.processorCount = 2;
    env.status = [this](const std::string& text) {
      std::lock_guard<std::mutex> guard(lock);
      lines.push_back(text);
    };
    // A negative optimal stands for a failed search: the index is still stored, but the callback
    // returns false.
    env.findOptimalReference = [this, optimal](int* index) {
      ++optimalCalls;
      *index = optimal;
      return optimal >= 0;
    };
    // Sets the interpolation and leaves the other fields as the run passed them in.
    env.readSettings = [interpolation](SETTINGS_ALIGNMENT* s) { s->interpolation = interpolation; };
    return env;
  }
  // Matches a whole line, not part of one. It reads without the lock, so it is for use after Run
  // has returned.
  bool Has(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
};

// The star field of the reference script: ref.fits (TAN-SIP), moved.fits (shifted, turned by 0.5
// degree, other SIP terms), flipped.fits (TAN, turned by 180 degrees), the stars' positions in ref
// and ref's sky at every fifth pixel by pixel_to_world.
class AlignWcsPair : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400, kHeight = 300;

  // Runs once for the suite, so the scripts' cost is paid a single time. "make" comes before
  // "reproject", and the first failure ends the loop with the script's error text kept for SetUp
  // to report.
  static void SetUpTestSuite() {
    dir_ = new testsupport::TempDir();
    const auto script = testsupport::FixtureDir() / "processing" / "wcs_pair_reference.py";
    for (const char* command : {"make", "reproject"}) {
      const platform::ChildResult r = testsupport::RunPythonScript(script, {command, dir_->str()});
      made_ = r.Succeeded();
      if (!made_) {
        error_ = r.err + r.error;
        return;
      }
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // A fatal failure here keeps the test body from running on files that were not made.
  void SetUp() override { ASSERT_TRUE(made_) << error_; }

  static std::string Path(const char* name) { return (*dir_ / name).string(); }
  // Reads doubles in the host's byte order until a full one can no longer be read; a shorter
  // remainder at the end is dropped, so callers check the size.
  static std::vector<double> ReadDoubles(const char* name) {
    std::ifstream in(Path(name), std::ios::binary);
    std::vector<double> values;
    double v = 0;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) values.push_back(v);
    return values;
  }
  static std::vector<std::pair<double, double>> Stars() {
    std::ifstream in(Path("stars.txt"));
    std::vector<std::pair<double, double>> stars;
    double x = 0, y = 0;
    while (in >> x >> y) stars.emplace_back(x, y);
    return stars;
  }

  // Static because the suite hooks fill these before a fixture object exists. The settings folder
  // below is an ordinary member, so each test gets its own.
  static testsupport::TempDir* dir_;
  static bool made_;
  static std::string error_;
  testsupport::ScopedAppData appData_;
};
testsupport::TempDir* AlignWcsPair::dir_ = nullptr;
bool AlignWcsPair::made_ = false;
std::string AlignWcsPair::error_;

// Sky-weighted centroid of the 9 x 9 box round (x, y), pixel centres at integers.
void BoxCentroid(const uint16_t* pixels, int width, double x, double y, double* cx, double* cy) {
  double sum = 0, sx = 0, sy = 0;
  // Rounds to the nearest pixel so the star sits in the middle of the box: x = 57.6 gives columns
  // 54 to 62.
  const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
  for (int j = y0 - 4; j <= y0 + 4; ++j) {
    for (int i = x0 - 4; i <= x0 + 4; ++i) {
      const double v = pixels[static_cast<size_t>(j) * width + i] - 1000.0;
      sum += v;
      sx += v * i;
      sy += v * j;
    }
  }
  *cx = sx / sum;
  *cy = sy / sum;
}

TEST_F(AlignWcsPair, SkyGridAgreesWithAstropy) {
  LoadedWcsSet set({Path("ref.fits")}, kWidth, kHeight);
  ASSERT_TRUE(set.Loaded());
  CImgData& ref = set[0];
  ASSERT_TRUE(ref.HasWCS());
  ASSERT_EQ(ref.GetWCS()->kind, WCS_KIND_SIP3);
  ASSERT_TRUE(ref.BuildSkyGrid());
  int gw = 0, gh = 0;
  ref.GetSkyGridSize(&gw, &gh);
  // One node every five pixels with both ends included: 400 / 5 + 1 = 81 columns and 300 / 5 + 1 =
  // 61 rows.
  ASSERT_EQ(gw, 81);
  ASSERT_EQ(gh, 61);
  const std::vector<double> sky = ReadDoubles("skygrid.raw");
  // The file holds two doubles a node, right ascension then declination, row by row, which is the
  // order the index below relies on.
  ASSERT_EQ(sky.size(), static_cast<size_t>(2 * gw * gh));
  double worst = 0;
  for (int r = 0; r < gh; ++r) {
    for (int c = 0; c < gw; ++c) {
      const size_t node = static_cast<size_t>(r) * gw + c;
      // The grid stores integers of 1e-7 degree, and declination is raised by 1e9 to stay
      // positive: -30 degrees is kept as 700000000, and (7e8 - 1e9) / 1e7 gives -30 back.
      const double ra = ref.GetSkyGridRa()[node] / 1e7, dec = (ref.GetSkyGridDec()[node] - 1e9) / 1e7;
      // Brings the difference into -180 to 180 so that the step at 0 h does no harm: 359.9999
      // against 0.0001 gives 899.9998, then 179.9998, then -0.0002. Adding 540 keeps the argument
      // positive, as fmod takes the sign of its first argument.
      double dra = std::fmod(ra - sky[2 * node] + 540.0, 360.0) - 180.0;
      // Turns a difference in right ascension into distance on the sky; at declination 60 a degree
      // of it spans half a degree.
      dra *= std::cos(dec * M_PI / 180.0);
      worst = std::max({worst, std::abs(dra) * 3.6e6, std::abs(dec - sky[2 * node + 1]) * 3.6e6});
      double ira = 0, idec = 0;
      // Takes pixel positions, not node numbers, hence the factor 5. These points fall on nodes,
      // so interpolation has to return the node's own value, also in the last column and row at
      // 400 and 300.
      ASSERT_TRUE(ref.SkyAtGridPoint(5.0 * c, 5.0 * r, &ira, &idec));
      EXPECT_NEAR(ira, ra, 1e-9);
      EXPECT_NEAR(idec, dec, 1e-9);
    }
  }
  // One step of the stored integers is 0.36 milliarcseconds, so the limit leaves room for less
  // than three steps.
  EXPECT_LT(worst, 1.0) << "milliarcseconds";
}

TEST_F(AlignWcsPair, AlignsShiftedTurnedAndFlippedImagesOntoTheReference) {
  LoadedWcsSet set({Path("moved.fits"), Path("ref.fits"), Path("flipped.fits")}, kWidth, kHeight);
  ASSERT_TRUE(set.Loaded());
  // The mark goes on the middle image, so the run has to align one image before the reference and
  // one after it.
  set[1].GetHeader()->SetValue("T_IS_REF", FITSValue::Logical('T'), "", true, -1);
  const uint32_t referenceChecksum = set[1].ComputePixelChecksum();
  EXPECT_FALSE(set[0].IsFlippedRelativeTo(set[1]));
  EXPECT_TRUE(set[2].IsFlippedRelativeTo(set[1]));
  RecordedRun run;
  AlignWCS align(run.Env(set.Images(), 100));
  // Run stores an index on success and -1 on refusal, so starting from -2 shows that it was
  // written at all.
  int reference = -2;
  ASSERT_TRUE(align.Run(&reference));
  EXPECT_EQ(reference, 1);
  EXPECT_EQ(run.optimalCalls, 0) << "the marked reference needs no search";
  EXPECT_EQ(align.Succeeded(), 2);
  EXPECT_EQ(align.Failed(), 0);
  // The two numberings differ: idx=[1] counts from zero and [2/3] from one, so both lines speak of
  // the same image, the reference.
  for (const char* line : {"AlignWCS: 3/3 images have been plate solved.", "AlignWCS: All images have been plate solved [OK]",
                           "AlignWCS: Reference image idx=[1]", "AlignWCS: Aligning image [2/3]", "AlignWCS: All OK",
                           "AlignWCS: Alignment completed."}) {
    EXPECT_TRUE(run.Has(line)) << line;
  }
  EXPECT_EQ(set[1].ComputePixelChecksum(), referenceChecksum) << "the reference's pixels never change";

  // Every star of the aligned images sits where it sits in the reference.
  for (size_t k : {0u, 2u}) {
    double worst = 0;
    for (const auto& [x, y] : Stars()) {
      double cx = 0, cy = 0;
      // Looks for the star at its place in the reference, not at its place in the image's own
      // file, so a star that was not moved there pulls the centroid away or is missed.
      BoxCentroid(set[k].GetPixels(), kWidth, x, y, &cx, &cy);
      worst = std::max(worst, std::hypot(cx - x, cy - y));
    }
    EXPECT_LT(worst, 0.05) << "image " << k;
  }
  // The bilinear resampling agrees with reproject_interp's.
  const std::vector<double> expected = ReadDoubles("moved_on_ref.raw");
  ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth * kHeight));
  double peak = 0, worst = 0;
  // Leaves out a 20-pixel border. A shifted and turned image does not cover the whole reference
  // frame, so some pixels along the edges have no source to compare.
  for (int y = 20; y < kHeight - 20; ++y) {
    for (int x = 20; x < kWidth - 20; ++x) {
      const size_t i = static_cast<size_t>(y) * kWidth + x;
      peak = std::max(peak, expected[i] - 1000.0);
      worst = std::max(worst, std::abs(set[0].GetPixels()[i] - expected[i]));
    }
  }
  // The limit scales with the brightest star above sky: a peak of 20000 allows a difference of
  // 200.
  EXPECT_LT(worst, 0.01 * peak) << "worst " << worst << " of peak " << peak;
}

TEST_F(AlignWcsPair, ReferenceMarksAndTheOptimalChoice) {
  LoadedWcsSet set({Path("moved.fits"), Path("ref.fits"), Path("flipped.fits")}, kWidth, kHeight);
  ASSERT_TRUE(set.Loaded());
  const struct {
    const char* marks[3];  // T_IS_REF value per image; null: no card
    bool unsolved0;
    int expected;
  } cases[] = {
      {{nullptr, nullptr, nullptr}, false, -1},
      {{nullptr, "T", "T"}, false, 1},          // several marks: the first
      {{"T", "T", nullptr}, true, 1},           // marked but unsolved is never the reference
      {{"F", "FALSE", "TRUE"}, false, 2},       // only a value beginning with T marks
      {{"F", nullptr, nullptr}, false, -1},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < 3; ++i) {
      // The set is shared by all the cases, so marks left by the previous one must go first.
      set[i].GetHeader()->RemoveAllKeys("T_IS_REF");
      if (c.marks[i] == nullptr) continue;
      const std::string mark = c.marks[i];
      // One-letter marks become logical cards and longer ones text cards, so both ways of storing
      // the value are tried.
      if (mark == "T" || mark == "F") {
        set[i].GetHeader()->SetValue("T_IS_REF", FITSValue::Logical(mark[0]), "", true, -1);
      } else {
        set[i].GetHeader()->SetString("T_IS_REF", mark);
      }
    }
    // Set in both directions on each pass, so the unsolved state of one case does not carry over
    // to the next.
    set[0].SetWCSValid(!c.unsolved0);
    int index = -2;
    EXPECT_EQ(AlignWCS::FindMarkedReference(set.Images(), &index), c.expected >= 0);
    // A failed search stores -1 over the initial -2, so the index can be checked as well as the
    // return value.
    EXPECT_EQ(index, c.expected);
  }
  // Without a mark the optimal plate-solved image is asked for.
  for (size_t i = 0; i < 3; ++i) set[i].GetHeader()->RemoveAllKeys("T_IS_REF");
  set[0].SetWCSValid(true);
  RecordedRun run;
  // The callback offers image 2, which is neither the first image nor a marked one, so getting 2
  // back shows that its answer was used.
  AlignWCS align(run.Env(set.Images(), 102, 2));
  int reference = -2;
  ASSERT_TRUE(align.Run(&reference));
  EXPECT_EQ(reference, 2);
  EXPECT_EQ(run.optimalCalls, 1);
  EXPECT_TRUE(run.Has("AlignWCS: Identifying optimal reference image..."));
  EXPECT_TRUE(run.Has("AlignWCS: All OK"));
}

TEST_F(AlignWcsPair, RefusedRunsChangeNothing) {
  LoadedWcsSet set({Path("moved.fits"), Path("ref.fits"), Path("flipped.fits")}, kWidth, kHeight);
  ASSERT_TRUE(set.Loaded());
  std::vector<uint32_t> checksums;
  for (size_t i = 0; i < 3; ++i) checksums.push_back(set[i].ComputePixelChecksum());
  const std::vector<CImgData*> all = set.Images();
  // The optimal column matters in the last row, where -1 makes the search fail with no marked
  // image to fall back on.
  const struct {
    std::vector<CImgData*> images;
    int solved;
    int32_t interpolation;
    int optimal;
    const char* line;
  } cases[] = {
      {{all[0]}, 1, 100, 0, "AlignWCS: At least two images are required."},
      {all, 1, 100, 0, "AlignWCS: At least two images must be plate solved."},
      {all, 3, 99, 0, "AlignWCS: Interpolation code 99 is not supported (100 to 104); nothing was aligned."},
      {all, 3, 105, 0, "AlignWCS: Interpolation code 105 is not supported (100 to 104); nothing was aligned."},
      {all, 3, 100, -1, "AlignWCS: Failed to identify reference image."},
  };
  for (const auto& c : cases) {
    // Flags the first c.solved images as solved: with 1, image 0 alone counts.
    for (size_t i = 0; i < 3; ++i) set[i].SetWCSValid(static_cast<int>(i) < c.solved);
    RecordedRun run;
    AlignWCS align(run.Env(c.images, c.interpolation, c.optimal));
    int reference = -2;
    EXPECT_FALSE(align.Run(&reference)) << c.line;
    EXPECT_EQ(reference, -1);
    EXPECT_TRUE(run.Has(c.line)) << c.line;
    EXPECT_EQ(align.Succeeded(), 0);
    // Checks all three images, including the two that the first case does not hand to the run.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(set[i].ComputePixelChecksum(), checksums[i]) << c.line;
  }
}

TEST_F(AlignWcsPair, AnUnsolvedImageFailsAndIsNotSaved) {
  LoadedWcsSet set({Path("ref.fits"), Path("moved.fits"), Path("flipped.fits")}, kWidth, kHeight);
  ASSERT_TRUE(set.Loaded());
  // Switched on for all of them first, so that finding it off afterwards is the run's doing.
  for (size_t i = 0; i < 3; ++i) set[i].SetSaveEnabled(true);
  set[2].SetWCSValid(false);
  const uint32_t unsolved = set[2].ComputePixelChecksum();
  RecordedRun run;
  AlignWCS align(run.Env(set.Images(), 104, 0));
  int reference = -2;
  // An image that fails does not fail the run: Run still returns true, and the counts tell the
  // outcome. The reference is in neither count, so three images give one success and one failure.
  ASSERT_TRUE(align.Run(&reference));
  EXPECT_TRUE(run.Has("AlignWCS: 2/3 images have been plate solved."));
  EXPECT_TRUE(run.Has("AlignWCS: Not all images have been plate solved [Warning]"));
  EXPECT_TRUE(run.Has("AlignWCS: 1 image(s) failed to align"));
  EXPECT_EQ(align.Succeeded(), 1);
  EXPECT_EQ(align.Failed(), 1);
  EXPECT_FALSE(set[2].GetSaveEnabled());
  EXPECT_TRUE(set[1].GetSaveEnabled());
  EXPECT_EQ(set[2].ComputePixelChecksum(), unsolved);
}

TEST_F(AlignWcsPair, AbortStopsBeforeTheNextImage) {
  LoadedWcsSet set({Path("ref.fits"), Path("moved.fits"), Path("flipped.fits")}, kWidth, kHeight);
  ASSERT_TRUE(set.Loaded());
  const uint32_t last = set[2].ComputePixelChecksum();
  RecordedRun run;
  AlignWcsEnv env = run.Env(set.Images(), 101, 0);
  int asked = 0;
  // Answers no to the first question and yes from the second on. One image is aligned in between,
  // so the reference at index 0 uses up no question.
  env.abortRequested = [&asked] { return ++asked > 1; };
  AlignWCS align(std::move(env));
  int reference = -2;
  // An abort is not a refusal: the run returns true and keeps the image already aligned.
  EXPECT_TRUE(align.Run(&reference));
  EXPECT_EQ(align.Succeeded(), 1);
  EXPECT_TRUE(run.Has("AlignWCS: Processing aborted."));
  EXPECT_EQ(set[2].ComputePixelChecksum(), last);
}

TEST_F(AlignWcsPair, ReferenceKeywordsGoToEveryOtherHeader) {
  LoadedWcsSet set({Path("ref.fits"), Path("moved.fits"), Path("flipped.fits")}, kWidth, kHeight);
  ASSERT_TRUE(set.Loaded());
  // Marks an image other than the reference passed below, to show that the stale mark is removed
  // from its header.
  set[1].GetHeader()->SetValue("T_IS_REF", FITSValue::Logical('T'), "", true, -1);
  // A copy, not a reference, so the later comparison is with the values from before the call.
  const WCS_SOLUTION before = *set[2].GetWCS();
  ASSERT_TRUE(AlignWCS::ApplyReferenceWcs(set.Images(), 0));
  double crpix = 0, reference = 0;
  for (size_t i = 1; i < 3; ++i) {
    std::string text;
    EXPECT_FALSE(set[i].GetHeader()->GetText("T_IS_REF", &text)) << i;
    ASSERT_TRUE(set[i].GetHeader()->GetDouble("CRPIX1", &crpix));
    ASSERT_TRUE(set[0].GetHeader()->GetDouble("CRPIX1", &reference));
    EXPECT_EQ(crpix, reference);
    // A term of the inverse SIP polynomial. flipped.fits has a plain TAN solution, so for that
    // image the keyword has to be added, not just overwritten.
    ASSERT_TRUE(set[i].GetHeader()->GetDouble("AP_1_0", &crpix));
    ASSERT_TRUE(set[0].GetHeader()->GetDouble("AP_1_0", &reference));
    EXPECT_EQ(crpix, reference);
  }
  EXPECT_EQ(set[2].GetWCS()->CRPIX1, before.CRPIX1) << "the in-memory solution stays";
  // A missing reference index falls back to image 0; an unsolved reference refuses.
  EXPECT_TRUE(AlignWCS::ApplyReferenceWcs(set.Images(), 7));
  set[0].SetWCSValid(false);
  EXPECT_FALSE(AlignWCS::ApplyReferenceWcs(set.Images(), 0));
  // With no images there is no image 0 to fall back on, so an empty list is refused.
  EXPECT_FALSE(AlignWCS::ApplyReferenceWcs({}, 0));
}

// On a graphics context every worker takes its share of the images through a pass of its own:
// every image aligns, to the same pixels as on the processor.
TEST_F(AlignWcsPair, WorkersOfAGraphicsContextAlignAsTheProcessor) {
  int devices = 0;
  ASSERT_TRUE(GetOpenCLDeviceCount(devices) && devices > 0) << "no OpenCL device: ./dev deps installs the PoCL runtime";
  // The reference once and the two other files twice each make four images to align, more work to
  // share out without further fixture files.
  const std::vector<std::string> paths = {Path("ref.fits"), Path("moved.fits"), Path("flipped.fits"),
                                          Path("moved.fits"), Path("flipped.fits")};
  // Aligns the set on a context of its own off the main thread, as the controller's run works;
  // returns the pixel checksums afterwards.
  const auto alignedChecksums = [&](bool processorOnly, RecordedRun& run, int* succeeded) {
    // Each call loads its own set, because a run rewrites the pixels and the second one must start
    // from the files again.
    LoadedWcsSet set(paths, kWidth, kHeight, processorOnly);
    // The non-fatal form is needed here: the fatal assertions return without a value, which a
    // lambda returning a vector does not allow.
    EXPECT_TRUE(set.Loaded());
    EXPECT_EQ(set.Context().IsCpuOnly(), processorOnly);
    AlignWcsEnv env = run.Env(set.Images(), 102, 0);
    env.processorCount = 12;  // eight workers at the most
    AlignWCS align(std::move(env));
    bool ran = false;
    int reference = -2;
    std::thread worker([&] { ran = align.Run(&reference); });
    // The thread writes ran and reference, so both are read after the join and not before.
    worker.join();
    EXPECT_TRUE(ran);
    *succeeded = align.Succeeded();
    std::vector<uint32_t> checksums;
    // Collected by image index, so the order in which workers finish has no effect on the
    // comparison.
    for (size_t i = 0; i < paths.size(); ++i) checksums.push_back(set[i].ComputePixelChecksum());
    return checksums;
  };
  RecordedRun processorRun, deviceRun;
  int processorSucceeded = 0, deviceSucceeded = 0;
  // The processor's results are taken first, before the compute host below is set up for the rest
  // of the test.
  const std::vector<uint32_t> expected = alignedChecksums(true, processorRun, &processorSucceeded);
  testsupport::ScopedComputeHost host(GPU_BACKEND_OPENCL, 0, 2);
  const std::vector<uint32_t> got = alignedChecksums(false, deviceRun, &deviceSucceeded);
  EXPECT_EQ(processorSucceeded, 4);
  EXPECT_EQ(deviceSucceeded, 4);
  // Demands equal checksums with no tolerance, so a rounding difference in a single pixel between
  // device and processor fails the test.
  EXPECT_EQ(got, expected);
  // Starts at 2 because the numbers count from one and image 1 is the reference. The lines may
  // arrive in an order of their own, so each is looked up separately.
  for (int k = 2; k <= 5; ++k) {
    EXPECT_TRUE(deviceRun.Has("AlignWCS: Aligning image [" + std::to_string(k) + "/5]")) << k;
  }
  EXPECT_FALSE(deviceRun.Has("AlignWCS: Aligning image [1/5]")) << "workers do not announce the reference";
}

}  // namespace
