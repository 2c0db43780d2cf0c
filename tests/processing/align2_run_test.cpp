// The star-polygon aligner on synthetic star fields: a shifted, a rotated and a half-turned
// (meridian-flipped) copy of the reference field are matched and resampled back onto it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <cmath>
#include <memory>
#include <string>
#include <cstring>
#include <numbers>
#include <vector>

#include "image/img_data.h"
#include "platform/main_thread.h"
#include "processing/align2.h"
#include "support/image_harness.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/star_field.h"

namespace {

constexpr int kSize = 900;

struct Motion {
  double angleDegrees;  // rotation about the image centre
  double sx, sy;        // then a shift
  double radial = 0;    // then a radial distortion: this many pixels outward at 450 pixels
};

std::vector<testsupport::SyntheticStar> Moved(std::vector<testsupport::SyntheticStar> stars, const Motion& m) {
  const double a = m.angleDegrees * std::numbers::pi / 180.0, c = kSize / 2.0;
  for (auto& s : stars) {
    const double u = s.x - c, v = s.y - c;
    s.x = c + u * std::cos(a) - v * std::sin(a) + m.sx;
    s.y = c + u * std::sin(a) + v * std::cos(a) + m.sy;
    const double du = s.x - c, dv = s.y - c, grow = m.radial * (du * du + dv * dv) / (450.0 * 450.0 * 450.0);
    s.x += du * grow;
    s.y += dv * grow;
  }
  return stars;
}

// Largest difference between aligned and reference pixels away from the borders, as a share of
// the brightest reference pixel above the sky.
double WorstDifference(const std::vector<uint16_t>& aligned, const std::vector<uint16_t>& reference) {
  double worst = 0, peak = 0;
  for (int y = 40; y < kSize - 40; ++y) {
    for (int x = 40; x < kSize - 40; ++x) {
      const size_t i = static_cast<size_t>(y) * kSize + x;
      worst = std::max(worst, std::abs(double(aligned[i]) - reference[i]));
      peak = std::max(peak, reference[i] - 1000.0);
    }
  }
  return worst / peak;
}

class Align2Run : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    stars_ = testsupport::RandomStars(40, kSize, kSize, 80, 30, 30000, 300000, 1.8, 11);
    options_.width = options_.height = kSize;
    reference_ = testsupport::RenderStarField(options_, stars_);
  }

  // Aligns the moved field with the interpolation; returns the worst difference.
  double Align(const Motion& m, int32_t interpolation, ALIGN_IMAGE_RESULT* result, bool correct = false) {
    testsupport::ImageHarness h(kSize, kSize);
    Align2 align;
    align.settings.interpolation = interpolation;
    align.settings.downsample = 1;
    align.settings.distortion = correct ? 1 : 0;
    std::memcpy(h.context().GetHostBuffer(), reference_.data(), reference_.size() * sizeof(uint16_t));
    h.image().SetSize(kSize, kSize);
    h.image().SetPixels(h.context().GetHostBuffer());
    ALIGN_REFERENCE ref;
    ref.width = ref.height = kSize;
    const bool prepared = align.PrepareReference(nullptr, &h.image(), reference_.data(), ref);
    EXPECT_TRUE(prepared);
    if (!prepared) {
      for (const auto& line : status_.Lines()) ADD_FAILURE() << line.text;
      return 1e9;
    }
    std::vector<uint16_t> image = testsupport::RenderStarField(options_, Moved(stars_, m));
    EXPECT_FALSE(align.AlignImage(nullptr, &h.image(), image.data(), 1, ref, result));
    return WorstDifference(image, reference_);
  }

  testsupport::RecordingStatusSink status_;
  std::vector<testsupport::SyntheticStar> stars_;
  testsupport::StarFieldOptions options_;
  std::vector<uint16_t> reference_;
};

// Bilinear resampling blurs the stars by up to a tenth of their peak, Lanczos-3 by a few percent;
// a misplaced image (one pixel off, or a wrong angle) differs by a third of the peak or more.
TEST_F(Align2Run, ShiftedRotatedAndFlippedFieldsAlign) {
  const struct {
    Motion motion;
    bool flipped;
  } cases[] = {{{0, 12.4, -7.7}, false}, {{2.5, -5.2, 3.1}, false}, {{180, 0, 0}, true}, {{179, 4.5, 2.0}, true}};
  for (const auto& c : cases) {
    for (int32_t interpolation : {TRANSFORM_BILINEAR, TRANSFORM_LANCZOS3}) {
      ALIGN_IMAGE_RESULT result;
      const double worst = Align(c.motion, interpolation, &result, interpolation == TRANSFORM_LANCZOS3);
      EXPECT_EQ(result.flipped, c.flipped) << c.motion.angleDegrees;
      EXPECT_LT(worst, interpolation == TRANSFORM_BILINEAR ? 0.1 : 0.03)
          << c.motion.angleDegrees << " " << c.motion.sx << " " << interpolation;
    }
  }
}

// The other pairings of interpolation and distortion correction: on an undistorted field the
// correction grid changes nothing that matters, with or without the meridian flip.
TEST_F(Align2Run, EitherInterpolationWithOrWithoutCorrection) {
  const struct {
    int32_t interpolation;
    bool correct;
    double limit;
  } pairings[] = {{TRANSFORM_BILINEAR, true, 0.1}, {TRANSFORM_LANCZOS3, false, 0.03}};
  for (const auto& p : pairings) {
    for (const Motion& m : {Motion{-3.0, 7.3, 4.1}, Motion{181, -2.5, 3.5}}) {
      ALIGN_IMAGE_RESULT result;
      EXPECT_LT(Align(m, p.interpolation, &result, p.correct), p.limit)
          << m.angleDegrees << " " << p.interpolation << " " << p.correct;
      EXPECT_EQ(result.flipped, m.angleDegrees > 90) << m.angleDegrees;
    }
  }
}

// A field with 2 pixels of radial distortion at the edges of the inner circle: the rigid
// transform leaves the outer stars misplaced, the correction grid puts them back.
TEST_F(Align2Run, DistortionCorrectionRemovesRadialDistortion) {
  for (const Motion& m : {Motion{0, 6.0, -3.0, 2.0}, Motion{180, 0, 0, 2.0}}) {
    ALIGN_IMAGE_RESULT result;
    const double plain = Align(m, TRANSFORM_LANCZOS3, &result, false);
    const double corrected = Align(m, TRANSFORM_LANCZOS3, &result, true);
    EXPECT_GT(plain, 0.2) << m.angleDegrees;
    EXPECT_LT(corrected, 0.1) << m.angleDegrees;
  }
}

}  // namespace

namespace {

// Image objects over the slots of one processor-only global buffer, as a loaded set is; an image
// of another size gets a buffer of its own.
class ImageSet {
 public:
  ImageSet(int width, int height, int slots) : width_(width), height_(height) {
    context_.Init(static_cast<uint64_t>(width) * height * slots * 2, slots, width, height, true, false);
  }
  void Add(const std::vector<uint16_t>& pixels) {
    const size_t plane = static_cast<size_t>(width_) * height_;
    uint16_t* slot = context_.GetHostBuffer() + plane * images_.size();
    std::memcpy(slot, pixels.data(), plane * sizeof(uint16_t));
    auto& image = owned_.emplace_back(std::make_unique<CImgData>());
    image->AttachBuffer(&context_);
    image->SetSize(width_, height_);
    image->SetPixels(slot);
    images_.push_back(image.get());
  }
  void AddForeign(const std::vector<uint16_t>& pixels, int width, int height) {
    auto& h = foreign_.emplace_back(std::make_unique<testsupport::ImageHarness>(width, height));
    std::memcpy(h->context().GetHostBuffer(), pixels.data(), pixels.size() * sizeof(uint16_t));
    h->image().SetSize(width, height);
    h->image().SetPixels(h->context().GetHostBuffer());
    images_.push_back(&h->image());
  }
  std::vector<CImgData*>& images() { return images_; }
  std::vector<uint16_t> Pixels(int i) const {
    const CImgData* image = images_[static_cast<size_t>(i)];
    return std::vector<uint16_t>(image->GetPixels(),
                                 image->GetPixels() + static_cast<size_t>(image->GetWidth()) * image->GetHeight());
  }

 private:
  int width_, height_;
  GpuContext context_;
  std::vector<std::unique_ptr<CImgData>> owned_;
  std::vector<std::unique_ptr<testsupport::ImageHarness>> foreign_;
  std::vector<CImgData*> images_;
};

class Align2SetRun : public Align2Run {
 protected:
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : status_.Lines()) {
      if (line.text.rfind("Align2: [", 0) == 0 || line.text.rfind("Align2: All", 0) == 0 ||
          line.text.rfind("Align2: Image", 0) == 0 || line.text.rfind("Align2: At", 0) == 0) {
        texts.push_back(line.text);
      }
    }
    return texts;
  }
  testsupport::ScopedAppData appData_;
};

TEST_F(Align2SetRun, AlignsTheSetWithDefaultSettingsOnAFreshInstall) {
  ImageSet set(kSize, kSize, 2);
  set.Add(reference_);
  set.Add(testsupport::RenderStarField(options_, Moved(stars_, {1.5, 9.0, -4.0})));
  Align2 align;
  ASSERT_TRUE(align.Run(set.images(), nullptr, {}));
  EXPECT_EQ(align.aligned, 1);
  EXPECT_LT(WorstDifference(set.Pixels(1), reference_), 0.03);  // the defaults: Lanczos-3
  const std::vector<std::string> expected = {"Align2: [ OK ] Aligned image 1/2",
                                             "Align2: [ OK ] Aligned image 2/2", "Align2: All images aligned OK"};
  auto texts = Texts();
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [](const std::string& t) { return t.find(" returned") != std::string::npos; }),
              texts.end());
  // The stopwatch line between the pass and the summary; its time varies.
  const std::string stopwatch = "Align2: [End stopwatch] Elapsed=[";
  auto timed = std::find_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(stopwatch, 0) == 0; });
  ASSERT_NE(timed, texts.end());
  EXPECT_TRUE(timed->ends_with("] ms")) << *timed;
  EXPECT_EQ(timed - texts.begin(), 2);
  texts.erase(timed);
  EXPECT_EQ(texts, expected);
  SETTINGS_ALIGNMENT stored;
  EXPECT_TRUE(ReadAlignSettings(&stored));  // created with the defaults
}

TEST_F(Align2SetRun, RefusesSetsItCannotAlign) {
  ImageSet one(kSize, kSize, 1);
  one.Add(reference_);
  Align2 align;
  EXPECT_FALSE(align.Run(one.images(), nullptr, {}));
  ImageSet mixed(kSize, kSize, 1);
  mixed.Add(reference_);
  const std::vector<uint16_t> small(400 * 300, 1000);
  mixed.AddForeign(small, 400, 300);
  EXPECT_FALSE(align.Run(mixed.images(), nullptr, {}));
  EXPECT_EQ(mixed.Pixels(1), small);
  const std::vector<std::string> expected = {"Align2: At least two images are required.",
                                             "Align2: Image 2/2 differs in size from the reference image; nothing was "
                                             "aligned."};
  EXPECT_EQ(Texts(), expected);
}

TEST(Align2CmdLine, NineOrTenArguments) {
  Align2 align;
  std::string input;
  const std::vector<std::string> eight = {"norvex", "9", "1", "0", "2", "0", "1", "/in"};
  EXPECT_EQ(align.ParseCmdLine(eight, &input), "Error: Expected either [9] or [10] arguments; [8] were supplied.");
  EXPECT_FALSE(align.cmdLineMode);
  const std::vector<std::string> nine = {"norvex", "9", "1", "5", "2", "0", "1", "/in", "/out"};
  ASSERT_EQ(align.ParseCmdLine(nine, &input), "");
  EXPECT_TRUE(align.cmdLineMode);
  EXPECT_TRUE(align.forceProcessor);
  EXPECT_EQ(align.cmdReference, 0);
  EXPECT_EQ(input, "/in");
  EXPECT_EQ(align.outputFolder, "/out");
  SETTINGS_ALIGNMENT s;
  InitAlignSettings(&s);
  s.downsample = 3;
  align.ApplyCmdLineSettings(&s);
  EXPECT_EQ(s.interpolation, 102);
  EXPECT_EQ(s.matchMode, 100);
  EXPECT_EQ(s.distortion, 1);
  EXPECT_EQ(s.downsample, 3);
  const std::vector<std::string> ten = {"norvex", "9", "0", "5", "4", "1", "0", "3", "/in2", "/out2"};
  ASSERT_EQ(align.ParseCmdLine(ten, &input), "");
  EXPECT_EQ(align.cmdReference, 3);
  EXPECT_EQ(input, "/in2");
  EXPECT_EQ(align.outputFolder, "/out2");
  align.ApplyCmdLineSettings(&s);
  EXPECT_EQ(s.interpolation, 104);
  EXPECT_EQ(s.matchMode, 101);
  EXPECT_EQ(s.distortion, 0);
  EXPECT_EQ(s.referenceIndex, 3);
}

}  // namespace

namespace {

// Five moved copies of the field; each run's images, pixels and log are checked.
class Align2PassTest : public Align2SetRun {
 protected:
  // Runs the alignment on a thread of its own while the main loop serves the status log, as in
  // the program, where runs never start on the main thread.
  bool RunOffMain(Align2& align, ImageSet& set, const std::function<bool()>& abort) {
    std::atomic<bool> done{false};
    bool result = false;
    std::thread runner([&] {
      result = align.Run(set.images(), nullptr, abort);
      done = true;
    });
    platform::DefaultPlainLoop().RunUntil([&] { return done.load(); }, 300);
    runner.join();
    return result;
  }
  void Fill(ImageSet& set) {
    set.Add(reference_);
    const Motion motions[] = {{1.0, 5.0, -3.0}, {-2.0, -8.0, 6.5}, {180, 3.0, 1.0}, {0.5, 11.0, 2.0}, {-1.0, 0, -9.0}};
    for (const Motion& m : motions) set.Add(testsupport::RenderStarField(options_, Moved(stars_, m)));
  }
};

// One, three and eight processors (one, three and four workers) align every image alike, and the
// progress reports of the workers never go back.
TEST_F(Align2PassTest, WorkersAlignEveryImage) {
  for (int processors : {1, 3, 8}) {
    ImageSet set(kSize, kSize, 6);
    Fill(set);
    for (CImgData* image : set.images()) image->SetSaveEnabled(true);
    Align2 align;
    align.processorCount = processors;
    std::vector<std::pair<std::string, int>> reports;
    align.progress = [&](const std::string& text, int index, int count) {
      EXPECT_EQ(count, text == "Aligning image" ? 6 : 1);
      reports.emplace_back(text, index);
    };
    ASSERT_TRUE(RunOffMain(align, set, {}));
    EXPECT_EQ(align.aligned, 5) << processors;
    EXPECT_EQ(align.failed, 0) << processors;
    for (int i = 1; i < 6; ++i) {
      EXPECT_LT(WorstDifference(set.Pixels(i), reference_), 0.03) << processors << " image " << i;
      EXPECT_TRUE(set.images()[static_cast<size_t>(i)]->GetSaveEnabled()) << "aligned images stay saved";
    }
    ASSERT_EQ(reports.size(), 7u);
    EXPECT_EQ(reports.front(), std::make_pair(std::string("Aligning images"), 0));
    EXPECT_EQ(reports.back(), std::make_pair(std::string("Threads have returned"), 0));
    for (size_t k = 2; k + 1 < reports.size(); ++k) EXPECT_GE(reports[k].second, reports[k - 1].second) << processors;
    EXPECT_EQ(reports[reports.size() - 2].second, 5);
  }
  size_t stopwatchLines = 0;
  for (const auto& line : status_.Lines()) {
    if (line.text.rfind("Align2: [End stopwatch] Elapsed=[", 0) == 0 && line.text.ends_with("] ms")) ++stopwatchLines;
  }
  EXPECT_EQ(stopwatchLines, 3u);
}

// An abort after the second image: the pass stops, the aligned images keep their new pixels,
// the rest stay as they were and are still saved, and the summary says so.
TEST_F(Align2PassTest, AbortStopsBeforeTheNextImage) {
  for (int processors : {1, 2}) {
    ImageSet set(kSize, kSize, 6);
    Fill(set);
    const std::vector<uint16_t> untouched = set.Pixels(5);
    Align2 align;
    align.processorCount = processors;
    auto stop = [&] { return align.aligned + align.failed >= 2; };
    ASSERT_TRUE(RunOffMain(align, set, stop));
    EXPECT_GE(align.aligned, 2) << processors;
    EXPECT_LT(align.aligned, 5) << processors;
    EXPECT_EQ(set.Pixels(5), untouched) << processors;
    EXPECT_LT(WorstDifference(set.Pixels(1), reference_), 0.03) << processors;
    EXPECT_EQ(status_.Lines().back().text, "Align2: Processing aborted.");
  }
}

}  // namespace
