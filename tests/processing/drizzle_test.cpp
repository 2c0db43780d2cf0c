// The drizzle engine: groups by filter and of all images, the reference choice, file-safe filter
// names, the grids of scale 2, and whole runs over small plate-solved frames written to a folder.
#include "processing/drizzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astrometry/plate_solver.h"
#include "compute/gpu_context.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "image/wcs_keywords.h"
#include "platform/main_thread.h"
#include "processing/drizzle_host.h"
#include "processing/drizzle_options.h"
#include "processing/settings_drizzle.h"
#include "support/file_bytes.h"
#include "support/image_harness.h"
#include "support/pixel_differences.h"
#include "support/python_reference.h"
#include "support/recording_status_sink.h"
#include "support/sanitized_build.h"
#include "support/scoped_compute_host.h"
#include "support/scoped_app_data.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// One frame of a test set: its filter (empty: no FILTER card), exposure and plate solution.
struct FrameSpec {
  std::string filter;
  // The exposure of each frame feeds the sums the tests check, so tests give the frames different
  // values: 10 and 30 under "R" must come out as 40.
  double exposure = 30;
  bool solved = true;
  // The first constructor of DrizzleSet sizes its context from the first spec, so the frames of
  // one set should share one size.
  int width = 32, height = 24;
};

// Frames written as plate-solved FITS files, loaded over one processor-only context, served to the
// engine as the loaded set.
class DrizzleSet : public DrizzleHost {
 public:
  // forceCpu false: the context opens the device the installed compute host chooses.
  DrizzleSet(const std::vector<FrameSpec>& specs, const fs::path& dir, bool forceCpu = true) {
    // The list must not be empty, since front() is read before anything else is checked.
    const int n = static_cast<int>(specs.size());
    const int w = specs.front().width, h = specs.front().height;
    // The buffer holds two bytes per 16-bit pixel for n frames: three frames of 32 x 24 take 32 *
    // 24 * 2 * 3 = 4608 bytes. The cast comes first so that the whole product is computed in 64
    // bits.
    context_.Init(static_cast<uint64_t>(w) * h * 2 * n, n, w, h, forceCpu, false);
    for (int i = 0; i < n; ++i) {
      testsupport::SolvedFrame frame;
      frame.width = specs[i].width;
      frame.height = specs[i].height;
      frame.exposure = specs[i].exposure;
      // Starts lie 100 s apart, so a group's observation time shows which frame it was taken from.
      frame.start += 100.0 * i;
      const std::string path = (dir / ("frame" + std::to_string(i) + ".fits")).string();
      testsupport::WriteSolvedFrame(path, frame);
      // The frame is written with its solution, which is then removed from the file. This has to
      // happen before Load, so that the image comes into memory unsolved. The empty status
      // callback keeps the removal's messages out of the test's output.
      if (!specs[i].solved) {
        PlateSolveEnv quiet;
        quiet.status = [](const std::string&) {};
        EXPECT_TRUE(RemoveWcsFromFile(quiet, path)) << path;
      }
      // The images are held by pointer, so their addresses stay put while the vector grows, and
      // the pointers handed out by GetImage and Images remain valid as long as the set lives.
      auto& image = images_.emplace_back(std::make_unique<CImgData>());
      image->AttachBuffer(&context_);
      EXPECT_EQ(image->Load(path, i, true, true), IMG_LOAD_OK) << path;
      // The filter is set in the loaded header after Load and the file on disk is not rewritten,
      // so the engine finds this name only if it reads the header in memory.
      if (!specs[i].filter.empty()) image->GetHeader()->SetString("FILTER", specs[i].filter);
      if (i == 0) first_ = path;
    }
    // This follows the loop so that the pixels of the whole set are already loaded when the buffer
    // is refreshed.
    if (!forceCpu) context_.RefreshGlobalBuffer();
  }

  // The files as they are, all of `width` x `height` pixels.
  DrizzleSet(const std::vector<std::string>& paths, int width, int height) {
    const int n = static_cast<int>(paths.size());
    context_.Init(static_cast<uint64_t>(width) * height * 2 * n, n, width, height, true, false);
    for (int i = 0; i < n; ++i) {
      auto& image = images_.emplace_back(std::make_unique<CImgData>());
      image->AttachBuffer(&context_);
      EXPECT_EQ(image->Load(paths[static_cast<size_t>(i)], i, true, true), IMG_LOAD_OK) << paths[i];
      image->ReloadWCS();
    }
    first_ = paths.front();
  }

  int GetImageCount() const override { return static_cast<int>(images_.size()); }
  CImgData* GetImage(int index) const override {
    // An index outside 0 to count - 1 gives null instead of reading past the vector.
    return index >= 0 && index < GetImageCount() ? images_[static_cast<size_t>(index)].get() : nullptr;
  }
  bool IsAbortRequested() const override { return abort; }
  void ShowProgress(const std::string&, int, int) override {}
  std::string GetFirstListedFile() const override { return first_; }
  bool AddFolderForDrizzle(const std::string&) override { return true; }

  // The pointers are borrowed: they follow load order, so position i is image index i, and they
  // are valid only while the set exists.
  std::vector<CImgData*> Images() const {
    std::vector<CImgData*> out;
    for (const auto& image : images_) out.push_back(image.get());
    return out;
  }

  const GpuContext& Context() const { return context_; }

  // A test sets this before Start; the engine sees it through IsAbortRequested.
  bool abort = false;

 private:
  // Declared before images_ because members are destroyed in reverse order: the images, which were
  // given this context's address, go first.
  GpuContext context_;
  std::vector<std::unique_ptr<CImgData>> images_;
  std::string first_;
};

struct WrittenFile {
  int width = 0, height = 0;
  std::string filter;
  double exposure = 0;
  std::string dateObs;
  bool hasWcs = false;
};

// Reads back the header cards the tests compare. Text cards are parsed only when present, so a
// missing FILTER or DATE-OBS leaves an empty string. The presence of CRVAL1 stands for the whole
// plate solution.
WrittenFile ReadWritten(const fs::path& path) {
  CFITSHeader header;
  WrittenFile out;
  EXPECT_TRUE(header.ReadFile(path.string(), false)) << path;
  header.GetInt("NAXIS1", &out.width);
  header.GetInt("NAXIS2", &out.height);
  std::string rest;
  if (header.GetText("FILTER", &rest)) out.filter = ParseFITSValue(rest);
  header.GetDouble("EXPTIME", &out.exposure);
  if (header.GetText("DATE-OBS", &rest)) out.dateObs = ParseFITSValue(rest);
  out.hasWcs = header.FindCard("CRVAL1") != nullptr;
  return out;
}

// Directory order is unspecified, so the names are sorted to compare with a fixed list; names
// starting with a dot are left out. The iterator throws when the folder does not exist, so a test
// that expects an empty list also needs the run to have created the folder.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string()[0] != '.') names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class DrizzleRunTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }

  // Runs the engine over the set into out/ with the settings; true when Start succeeded.
  bool RunInto(DrizzleSet& set, int32_t output, int32_t scale, int32_t reference = kDrizzleReferenceAuto) {
    DrizzleOptions options;
    options.reference = reference;
    options.output = output;
    options.scale = scale;
    options.overrideOutputDir = true;
    options.outputDir = out_.string();
    engine_ = std::make_unique<Drizzle>(set);
    return engine_->Start(&options);
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
  // Built from dir_, so it must stay declared after it. The fixture only forms the path and does
  // not create the folder.
  fs::path out_ = dir_ / "out";
  std::unique_ptr<Drizzle> engine_;
};

// The result is an image index, not a position in the solved list. With {0, 2, 3, 5} the two
// middle entries are 2 and 3, and the later one is taken. Automatic choice and the unknown value 7
// give the same answer as the middle choice, and an empty list gives -1.
TEST(DrizzleChoices, MiddleAutoFirstAndLastReference) {
  const std::vector<int> solved = {0, 2, 3, 5};
  const struct {
    int32_t reference;
    int expected;
  } cases[] = {{kDrizzleReferenceAuto, 3}, {kDrizzleReferenceMiddle, 3}, {kDrizzleReferenceFirst, 0},
               {kDrizzleReferenceLast, 5}, {7, 3}};
  for (const auto& c : cases) EXPECT_EQ(Drizzle::ChooseReference(solved, c.reference), c.expected) << c.reference;
  EXPECT_EQ(Drizzle::ChooseReference({}, kDrizzleReferenceAuto), -1);
  EXPECT_EQ(Drizzle::ChooseReference({4}, kDrizzleReferenceMiddle), 4);
}

// Characters such as a slash, backslash, space or quote become "_", while letters, digits, ".",
// "-" and "_" stay. The replacement works per byte: the two bytes of the last name give two
// underscores after "out_". An empty name, "." and ".." are replaced as a whole by a single "_".
TEST(DrizzleChoices, FilterNamesBecomeSafeFileNames) {
  const struct {
    const char* filter;
    const char* file;
  } cases[] = {{"R", "out_R.fit"},
               {"Sloan_r'", "out_Sloan_r_.fit"},
               {"H-alpha 6.5nm", "out_H-alpha_6.5nm.fit"},
               {"../x", "out_.._x.fit"},
               {"/etc/passwd", "out__etc_passwd.fit"},
               {"..", "out__.fit"},
               {".", "out__.fit"},
               {"", "out__.fit"},
               {"a\\b", "out_a_b.fit"},
               {"\xC3\xA9", "out___.fit"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Drizzle::OutputFileName(kDrizzleOutputByFilter, c.filter), c.file) << c.filter;
    // When everything is combined the filter plays no part in the name, whatever it contains.
    EXPECT_EQ(Drizzle::OutputFileName(kDrizzleOutputCombineAll, c.filter), "out_all.fit");
  }
}

TEST_F(DrizzleRunTest, GroupsByFilterInByteOrderWithSummedExposure) {
  DrizzleSet set({{"R", 10}, {"G", 20}, {"R", 30}, {"", 40}, {"B", 50, false}}, dir_.path());
  // SolvedImages yields indices into the full set, and the groups keep them. That is why the frame
  // without a filter is index 3 in its group rather than a position in a shortened list.
  const auto groups = Drizzle::MakeGroups(set.Images(), Drizzle::SolvedImages(set.Images()), kDrizzleOutputByFilter);
  ASSERT_EQ(groups.size(), 3u) << "the unsolved B frame makes no group";
  // A frame without a filter name is grouped as "C", which sorts before "G" and "R".
  EXPECT_EQ(groups[0].filter, "C");
  EXPECT_EQ(groups[0].images, std::vector<int>({3}));
  EXPECT_EQ(groups[1].filter, "G");
  EXPECT_EQ(groups[1].images, std::vector<int>({1}));
  EXPECT_DOUBLE_EQ(groups[1].exposure, 20);
  EXPECT_EQ(groups[2].filter, "R");
  EXPECT_EQ(groups[2].images, std::vector<int>({0, 2}));
  EXPECT_DOUBLE_EQ(groups[2].exposure, 40);
  // The group of frames 0 and 2 carries the time of frame 0, its earliest.
  EXPECT_DOUBLE_EQ(groups[2].obsTime, set.GetImage(0)->GetObsTime());
  const auto all = Drizzle::MakeGroups(set.Images(), Drizzle::SolvedImages(set.Images()), kDrizzleOutputCombineAll);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].filter, "C") << "the first name in byte order";
  EXPECT_EQ(all[0].images, std::vector<int>({0, 1, 2, 3}));
  // 10 + 20 + 30 + 40 = 100: the 50 s of the unsolved frame are not counted.
  EXPECT_DOUBLE_EQ(all[0].exposure, 100);
}

TEST_F(DrizzleRunTest, WritesOneFilePerFilterAndLeavesTheImagesUnsaved) {
  testsupport::RecordingStatusSink status;
  DrizzleSet set({{"R", 10}, {"G", 20}, {"R", 30}}, dir_.path());
  // Copied into its own string before the run, so the later comparison has a value the run cannot
  // change.
  const std::string filterBefore = set.GetImage(0)->GetHeader()->GetValueText("FILTER");
  ASSERT_TRUE(RunInto(set, kDrizzleOutputByFilter, 1));
  EXPECT_EQ(FilesIn(out_), std::vector<std::string>({"out_G.fit", "out_R.fit"}));
  // Completed() counts the input images that went into the outputs, so it is 3 here although two
  // files were written.
  EXPECT_EQ(engine_->Completed(), 3);
  const struct {
    const char* file;
    const char* filter;
    double exposure;
  } cases[] = {{"out_G.fit", "G", 20}, {"out_R.fit", "R", 40}};
  for (const auto& c : cases) {
    const WrittenFile f = ReadWritten(out_ / c.file);
    EXPECT_EQ(f.width, 32);
    EXPECT_EQ(f.height, 24);
    EXPECT_EQ(f.filter, c.filter);
    EXPECT_DOUBLE_EQ(f.exposure, c.exposure);
    EXPECT_FALSE(f.hasWcs) << "the plate-solution cards are removed";
  }
  // The G group's time is frame 1's (100 s after frame 0's 2024-03-05T06:07:08).
  EXPECT_EQ(ReadWritten(out_ / "out_G.fit").dateObs, "2024-03-05T06:08:48.000");
  // The loaded image keeps its own header, and no image may be saved.
  EXPECT_EQ(std::string(set.GetImage(0)->GetHeader()->GetValueText("FILTER")), filterBefore);
  // The solution cards are missing from the written file, yet the loaded source must keep its
  // solution: the run may strip them only from the output's header.
  EXPECT_TRUE(set.GetImage(0)->HasWCS());
  for (CImgData* image : set.Images()) EXPECT_FALSE(image->GetSaveEnabled());
  bool allOk = false;
  for (const auto& line : status.Lines()) allOk = allOk || line.text == "Drizzle: All OK";
  EXPECT_TRUE(allOk);
}

// The same runs (weighted mean, scales 1 and 2, a flipped frame) on the OpenCL device (PoCL's
// processor device here) write the same files as on the processor, within 1 ADU.
TEST_F(DrizzleRunTest, OpenCLDeviceWritesTheSameFilesAsTheProcessor) {
  // Element 0 holds the processor's pixels and element 1 the device's, keyed by scale and file
  // name, as in "2out_R.fit".
  std::map<std::string, std::vector<uint16_t>> written[2];
  for (int device = 0; device < 2; ++device) {
    // The host must be installed before the set is built, because the set's context opens the
    // device that host chooses. Being declared first, it also outlives the set within each pass.
    std::optional<testsupport::ScopedComputeHost> host;
    if (device == 1) host.emplace(GPU_BACKEND_OPENCL, 0);
    DrizzleSet set({{"R", 10, true, 120, 90}, {"G", 20, true, 120, 90}, {"R", 30, true, 120, 90}}, dir_.path(),
                   device == 0);
    // Without this check, a context that fell back to the processor would compare the processor
    // with itself and pass.
    ASSERT_EQ(set.Context().IsCpuOnly(), device == 0);
    for (int scale : {1, 2}) {
      ASSERT_TRUE(RunInto(set, kDrizzleOutputByFilter, scale));
      // Both scales write the same two names, so the pixels are read here, before the next run
      // replaces the files.
      for (const char* name : {"out_G.fit", "out_R.fit"}) {
        testsupport::ImageHarness file(120 * scale, 90 * scale);
        ASSERT_EQ(file.Load((out_ / name).string()), IMG_LOAD_OK) << name;
        written[device][std::to_string(scale) + name] = file.Pixels();
      }
    }
  }
  // Two scales times two filters make four images.
  ASSERT_EQ(written[0].size(), 4u);
  for (const auto& [name, processor] : written[0]) {
    // A name the device run did not store gives an empty vector here, and the size check below
    // then reports it.
    const std::vector<uint16_t>& device = written[1][name];
    ASSERT_EQ(device.size(), processor.size()) << name;
    const testsupport::PixelDifferences differences = testsupport::CountPixelDifferences(processor, device);
    EXPECT_EQ(differences.wrong, 0u) << name;
    // At most one pixel in a hundred may differ by one: 108 of the 10800 pixels at scale 1, and
    // 432 of the 43200 at scale 2.
    EXPECT_LE(differences.offByOne, processor.size() / 100) << name;
    // Two blank images would agree perfectly, so at least one pixel must be above zero.
    EXPECT_TRUE(std::any_of(processor.begin(), processor.end(), [](uint16_t v) { return v > 0; })) << name;
  }
}

TEST_F(DrizzleRunTest, CombineAllWritesOneFileOfEveryImage) {
  DrizzleSet set({{"R", 10}, {"G", 20}, {"R", 30}}, dir_.path());
  ASSERT_TRUE(RunInto(set, kDrizzleOutputCombineAll, 1));
  EXPECT_EQ(FilesIn(out_), std::vector<std::string>({"out_all.fit"}));
  const WrittenFile f = ReadWritten(out_ / "out_all.fit");
  // "G" comes before "R" in byte order, so the combined file takes it although the first frame is
  // "R".
  EXPECT_EQ(f.filter, "G");
  EXPECT_DOUBLE_EQ(f.exposure, 60);
}

TEST_F(DrizzleRunTest, FilterNameCannotLeaveTheOutputFolder) {
  // The name's "/" and other characters a file name must not hold become "_".
  const struct {
    const char* card;
    const char* file;
  } cases[] = {{"../x", "out_.._x.fit"}, {"B V*?", "out_B_V__.fit"}};
  for (const auto& c : cases) {
    // The folder is emptied between cases; otherwise the first case's file would still be listed
    // in the second.
    fs::remove_all(out_);
    DrizzleSet set({{c.card, 10}, {c.card, 20}}, dir_.path());
    // The expected card value is taken from the loaded image rather than from the table, so the
    // test compares with the name as the header gives it back.
    const std::string name = Drizzle::FilterNameOf(*set.GetImage(0));
    ASSERT_TRUE(RunInto(set, kDrizzleOutputByFilter, 1));
    EXPECT_EQ(FilesIn(out_), std::vector<std::string>({c.file})) << c.card;
    EXPECT_EQ(ReadWritten(out_ / c.file).filter, name) << "the card keeps the name as read";
  }
  EXPECT_FALSE(fs::exists(dir_ / "x.fit"));
  EXPECT_FALSE(fs::exists(dir_ / "out_..fit"));
}

TEST_F(DrizzleRunTest, UnsolvedImagesStayOutOfTheirGroup) {
  // Every pixel of frame 1 is 1000 like the others; unsolved, it has no grid and must not darken R.
  DrizzleSet set({{"R", 10}, {"R", 20, false}, {"R", 30}}, dir_.path());
  // The unsolved frame is filled with 5000 in memory after loading. If it were averaged in with
  // equal weight, the result would be (1000 + 5000 + 1000) / 3, about 2333, far outside the
  // tolerance below.
  std::fill(set.GetImage(1)->GetPixels(), set.GetImage(1)->GetPixels() + 32 * 24, uint16_t{5000});
  ASSERT_TRUE(RunInto(set, kDrizzleOutputByFilter, 1));
  CImgData written;
  GpuContext context;
  context.Init(32 * 24 * 2, 1, 32, 24, true, false);
  written.AttachBuffer(&context);
  ASSERT_EQ(written.Load((out_ / "out_R.fit").string(), 0, true, true), IMG_LOAD_OK);
  // 10 + 30: the exposure of the unsolved frame is left out as well as its pixels.
  EXPECT_DOUBLE_EQ(written.GetExposure(), 40);
  for (int y = 2; y < 20; ++y) {
    // The mean of 1000 and 1000 (single-precision areas may truncate it to 999), not pulled to 5000.
    for (int x = 2; x < 28; ++x) ASSERT_NEAR(written.GetPixels()[y * 32 + x], 1000, 1) << x << ", " << y;
  }
}

TEST_F(DrizzleRunTest, NoPlateSolutionWritesNothing) {
  testsupport::RecordingStatusSink status;
  DrizzleSet set({{"R", 10, false}, {"G", 20, false}}, dir_.path());
  // Having no solved image makes Start fail, unlike an abort, for which it returns true.
  EXPECT_FALSE(RunInto(set, kDrizzleOutputByFilter, 1));
  EXPECT_TRUE(FilesIn(out_).empty());
  EXPECT_EQ(engine_->Completed(), 0);
  bool said = false;
  for (const auto& line : status.Lines()) said = said || line.text == "Drizzle: None of the images have a plate solution.";
  EXPECT_TRUE(said);
}

TEST_F(DrizzleRunTest, AbortBeforeTheGroupsWritesNothing) {
  testsupport::RecordingStatusSink status;
  DrizzleSet set({{"R", 10}, {"R", 20}}, dir_.path());
  set.abort = true;
  // An abort is not reported as a failure: Start returns true, and a caller can tell it from a
  // finished run by Completed() being 0 and by the status line.
  EXPECT_TRUE(RunInto(set, kDrizzleOutputByFilter, 1));
  EXPECT_TRUE(FilesIn(out_).empty());
  EXPECT_EQ(engine_->Completed(), 0);
  bool said = false;
  for (const auto& line : status.Lines()) said = said || line.text == "Drizzle: Processing aborted.";
  EXPECT_TRUE(said);
}

// Does not use RunInto, since that helper writes to out_. Start has to fail and count no image
// when the output path is an existing regular file.
TEST_F(DrizzleRunTest, UnwritableOutputFolderFails) {
  DrizzleSet set({{"R", 10}}, dir_.path());
  // A file where the folder should be.
  testsupport::WriteBytes((dir_ / "blocked").string(), {1, 2, 3});
  DrizzleOptions options;
  options.overrideOutputDir = true;
  options.outputDir = (dir_ / "blocked").string();
  Drizzle engine(set);
  EXPECT_FALSE(engine.Start(&options));
  EXPECT_EQ(engine.Completed(), 0);
}

TEST_F(DrizzleRunTest, ScaleTwoDoublesTheOutputAndTheGrids) {
  DrizzleSet set({{"R", 10, true, 1000, 800}, {"R", 20, true, 1000, 800}}, dir_.path());
  // With two solved frames the automatic choice takes the later of the middle pair, so image 1 is
  // the reference of the run below.
  CImgData* reference = set.GetImage(1);
  reference->SetGridScale(2);
  ASSERT_TRUE(reference->BuildSkyGrid());
  int gw = 0, gh = 0;
  reference->GetSkyGridSize(&gw, &gh);
  // At scale 2 the 1000 x 800 frame covers 2000 x 1600 output pixels, and 2000 / 5 + 1 = 401 and
  // 1600 / 5 + 1 = 321.
  EXPECT_EQ(gw, 401);
  EXPECT_EQ(gh, 321);
  // The grids are freed and the scale is put back to 1 so that the run starts from an untouched
  // image. The scale of 1 checked at the end then says something about the run itself.
  reference->FreeSkyCoordGrids();
  reference->SetGridScale(1);
  ASSERT_TRUE(RunInto(set, kDrizzleOutputByFilter, 2));
  const WrittenFile f = ReadWritten(out_ / "out_R.fit");
  EXPECT_EQ(f.width, 2000);
  EXPECT_EQ(f.height, 1600);
  EXPECT_EQ(set.GetImage(1)->GetGridScale(), 1) << "a later alignment builds grids at the image's resolution";
}

// Background-subtracted flux and centroid of the box of half-size 6 round (x, y); the background
// is the median of the box's border.
struct BoxStar {
  double flux = 0, x = 0, y = 0;
};

// The box is 13 x 13 pixels and is not checked against the image, so the star must lie at least 6
// pixels from the edges. The template lets the same measurement serve the peer's doubles and our
// 16-bit pixels. The centroid is divided by the flux, so a box without net signal gives no usable
// position.
template <typename Pixel>
BoxStar MeasureBox(const Pixel* pixels, int width, double x, double y) {
  const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y)), r = 6;
  std::vector<double> border;
  for (int j = y0 - r; j <= y0 + r; ++j) {
    for (int i = x0 - r; i <= x0 + r; ++i) {
      if (std::abs(i - x0) == r || std::abs(j - y0) == r) border.push_back(pixels[static_cast<size_t>(j) * width + i]);
    }
  }
  // Only the middle element needs to be in place, so a partial sort is enough. The border has 48
  // pixels, and index 24 is the upper of its two middle values.
  std::nth_element(border.begin(), border.begin() + border.size() / 2, border.end());
  const double sky = border[border.size() / 2];
  BoxStar star;
  for (int j = y0 - r; j <= y0 + r; ++j) {
    for (int i = x0 - r; i <= x0 + r; ++i) {
      // Computed in double, so a pixel below the background counts as negative instead of wrapping
      // round in an unsigned type.
      const double v = pixels[static_cast<size_t>(j) * width + i] - sky;
      star.flux += v;
      star.x += v * i;
      star.y += v * j;
    }
  }
  star.x /= star.flux;
  star.y /= star.flux;
  return star;
}

TEST_F(DrizzleRunTest, AgreesWithStsciDrizzleOnDitheredFrames) {
  // Once, in a sanitizer run of every test at once, the peer's whole output came back NaN; its
  // numbers are compared in the normal build, and the other drizzle tests run under the sanitizers.
  NORVEX_SKIP_IN_SANITIZED_BUILD("the peer comparison runs in the normal build");
  constexpr int kWidth = 200, kHeight = 160;
  const auto script = testsupport::FixtureDir() / "processing" / "drizzle_peer_reference.py";
  // The script writes the four input frames, the peer's result and the star list into the test's
  // folder, so it has to finish before the set is loaded.
  const platform::ChildResult made = testsupport::RunPythonScript(script, {"make", dir_.str()});
  ASSERT_TRUE(made.Succeeded()) << made.err << made.error;
  std::vector<std::string> paths;
  for (int k = 0; k < 4; ++k) paths.push_back((dir_ / ("f" + std::to_string(k) + ".fits")).string());
  DrizzleSet set(paths, kWidth, kHeight);
  for (CImgData* image : set.Images()) ASSERT_TRUE(image->HasWCS());
  const auto start = std::chrono::steady_clock::now();
  // The first frame is fixed as the reference, so the output lies on its pixel grid instead of
  // that of a middle frame.
  ASSERT_TRUE(RunInto(set, kDrizzleOutputByFilter, 1, kDrizzleReferenceFirst));
  // The time is only printed at the end; no check depends on it.
  const double ours = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  GpuContext context;
  context.Init(kWidth * kHeight * 2, 1, kWidth, kHeight, true, false);
  CImgData out;
  out.AttachBuffer(&context);
  ASSERT_EQ(out.Load((out_ / "out_C.fit").string(), 0, true, true), IMG_LOAD_OK);
  std::vector<double> peer(static_cast<size_t>(kWidth) * kHeight);
  std::ifstream raw(dir_ / "peer.raw", std::ios::binary);
  // The file is read as plain doubles in the machine's own byte order: 200 * 160 * 8 = 256000
  // bytes. A shorter file makes the read fail.
  ASSERT_TRUE(raw.read(reinterpret_cast<char*>(peer.data()), static_cast<std::streamsize>(peer.size() * 8)));
  std::ifstream list(dir_ / "stars.txt");
  std::vector<BoxStar> mine, theirs;
  double x = 0, y = 0, flux = 0;
  // The listed flux is read to keep the three columns in step; the comparison uses the measured
  // fluxes of both images.
  while (list >> x >> y >> flux) {
    theirs.push_back(MeasureBox(peer.data(), kWidth, x, y));
    // Output pixel (x, y) shows reference pixel (x + 1, y + 1): the star sits one pixel lower.
    mine.push_back(MeasureBox(out.GetPixels(), kWidth, x - 1, y - 1));
  }
  // Also guards the code below, which divides by the number of stars and by the flux of star 0.
  ASSERT_GE(mine.size(), 10u);
  double dx = 0, dy = 0;
  for (size_t i = 0; i < mine.size(); ++i) {
    dx += (mine[i].x - theirs[i].x) / mine.size();
    dy += (mine[i].y - theirs[i].y) / mine.size();
  }
  for (size_t i = 0; i < mine.size(); ++i) {
    // Fluxes are taken relative to star 0 of the same image, so a constant brightness factor
    // between the two programs cancels. The tolerance is 1 % of the peer's ratio: for a ratio of
    // 0.5 it is 0.005.
    EXPECT_NEAR(mine[i].flux / mine[0].flux, theirs[i].flux / theirs[0].flux, 0.01 * theirs[i].flux / theirs[0].flux)
        << "star " << i;
    // Each star is compared with the mean offset, so a shift shared by the whole image passes here
    // and is judged separately by the two checks after the loop. What fails here is distortion or
    // a misplaced star.
    EXPECT_NEAR(mine[i].x - theirs[i].x, dx, 0.05) << "star " << i;
    EXPECT_NEAR(mine[i].y - theirs[i].y, dy, 0.05) << "star " << i;
  }
  EXPECT_NEAR(dx, -1.0, 0.05);
  EXPECT_NEAR(dy, -1.0, 0.05);
  std::cout << "drizzle offset against STScI drizzle: (" << dx << ", " << dy << ") px; run times: ours " << ours
            << " ms, STScI drizzle " << made.out.substr(0, made.out.find('\n')) << " ms\n";
}

}  // namespace
