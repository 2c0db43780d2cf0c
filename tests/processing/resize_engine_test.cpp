// The resize engine: crop and subset geometry, bin means with zeros outside the image, the files
// it writes (read back, checked by fitsverify), skipped and unwritable images, and the start of
// one further instance per subset folder with the folder as one argument whatever it holds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "image/img_data.h"
#include "processing/resize_engine.h"
#include "processing/resize_host.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using testsupport::FitsValueCard;

// Stands in for the program around the engine. Tests fill paths and images side by side, the same
// index meaning the same image, and set the flags the engine asks about. The calls that report
// back are recorded for checking afterwards. The image pointers are borrowed, not owned.
class FakeResizeHost : public ResizeHost {
 public:
  int GetImageManagerCount() const override { return static_cast<int>(paths.size()); }
  bool GetImageFilename(int index, std::string& out) const override {
    if (index < 0 || index >= static_cast<int>(paths.size())) return false;
    out = paths[static_cast<size_t>(index)];
    return true;
  }
  // Null comes back for an index past the list and also for an entry stored as null, which is how
  // a test presents an image that is not loaded.
  CImgData* GetImage(int index) const override {
    return index < static_cast<int>(images.size()) ? images[static_cast<size_t>(index)] : nullptr;
  }
  void AddStatus(const std::string& text) override { status.push_back(text); }
  void SetProgressStatus(int, int, const std::string&) override {}
  bool IsAbortRequested() const override { return abort; }
  bool IsExpressRunning() const override { return express; }
  // Flag and folder are joined into one string, so a success reads "1 /data/out" and a failure
  // without a folder reads "0 ".
  void LoadOutputDirInExpress(bool ok, const std::string& folder) override {
    expressCalls.push_back((ok ? "1 " : "0 ") + folder);
  }
  bool IsCmdLineAutoRun() const override { return cmdLine; }
  std::string GetProgramPath() const override { return program; }
  void ResetForSubsetInstances() override { ++resets; }
  void OnSubsetInstancesStarted(bool all) override { startedAll = all ? 1 : 0; }
  void FinishRun(bool completed) override { finished = completed ? 1 : 0; }

  // The whole line must match; a part of a longer message does not count.
  bool Logged(const std::string& text) const {
    for (const auto& line : status) {
      if (line == text) return true;
    }
    return false;
  }

  std::vector<std::string> paths;
  std::vector<CImgData*> images;
  std::vector<std::string> status;
  std::vector<std::string> expressCalls;
  std::string program;
  bool abort = false, express = false, cmdLine = false;
  // The -1 separates a call that never came from one that came with false, which is stored as 0.
  int resets = 0, startedAll = -1, finished = -1;
};

// A 16-bit frame whose pixel (x, y) is value(x, y), with the given extra cards.
std::string WriteResizeFrame(const std::filesystem::path& path, int width, int height,
                             int (*value)(int x, int y), const std::vector<std::string>& extra = {}) {
  // FITS has no unsigned 16-bit type. BZERO 32768 tells the reader to add back what is subtracted
  // from each sample below, so a value of 100 is stored as -32668.
  std::vector<std::string> cards = {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"),
                                    FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", std::to_string(width)),
                                    FitsValueCard("NAXIS2", std::to_string(height)), FitsValueCard("BZERO", "32768"),
                                    FitsValueCard("DATE-OBS", "'2024-03-05T06:07:08'")};
  cards.insert(cards.end(), extra.begin(), extra.end());
  std::vector<int16_t> samples;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) samples.push_back(static_cast<int16_t>(value(x, y) - 32768));
  }
  // The samples are written high byte first, as FITS requires, and filled up to a whole block.
  testsupport::WriteBinaryFile(path, testsupport::FitsHeaderBytes(cards) +
                                         testsupport::PadToFitsBlock(testsupport::BigEndianInt16(samples)));
  return path.string();
}

// Starting at 1 keeps column 0 distinct from the zeros used as padding outside the image.
int ColumnPlusOne(int x, int) { return x + 1; }
int Hundred(int, int) { return 100; }
// Varies in both directions, so a swapped axis or a shifted origin shows up. Values run from 7 to
// at most 4006, never 0, so padding cannot be mistaken for a pixel.
int Mixed(int x, int y) { return (x * 37 + y * 101) % 4000 + 7; }

// The first fields are the image size and the settings given to the engine; the last line holds
// the expected subset size and the origin of the crop in image pixels.
struct GeometryCase {
  const char* what;
  int width, height;
  int desiredWidth, desiredHeight, top, right, bottom, left;
  bool percent;
  int bin, hdiv, vdiv;
  int sw, sh, x0, y0;
};

TEST(ResizeEngine, GeometryOfCropBinAndSubsets) {
  // A desired width is centred: (1000 - 600) / 2 = 200, and 1100 gives -50, an origin outside the
  // image. Percentages are truncated: 10 % of 1001 is 100, leaving 901. Borders subtract: 1000 -
  // 20 - 40 = 940. Divisions come on top of binning: 1000 / 2 / 3 = 166. For 15 pixels over 4
  // divisions the plain quotient would be 3, but a side is raised to 4.
  const GeometryCase cases[] = {
      {"bin 2", 1000, 800, 0, 0, 0, 0, 0, 0, false, 2, 1, 1, 500, 400, 0, 0},
      {"desired width 600", 1000, 800, 600, 0, 0, 0, 0, 0, false, 1, 1, 1, 600, 800, 200, 0},
      {"desired width 1100", 1000, 800, 1100, 0, 0, 0, 0, 0, false, 1, 1, 1, 1100, 800, -50, 0},
      {"percent left 10", 1001, 800, 0, 0, 0, 0, 0, 10, true, 1, 1, 1, 901, 800, 100, 0},
      {"percent desired 50", 1001, 801, 50, 50, 0, 0, 0, 0, true, 1, 1, 1, 500, 400, 250, 200},
      {"borders", 1000, 800, 0, 0, 10, 20, 30, 40, false, 1, 1, 1, 940, 760, 40, 10},
      {"2 x 2 divisions", 1000, 800, 0, 0, 0, 0, 0, 0, false, 1, 2, 2, 500, 400, 0, 0},
      {"15 px over 4", 15, 40, 0, 0, 0, 0, 0, 0, false, 1, 4, 1, 4, 40, 0, 0},
      {"bin 3 with 2 divisions", 1000, 800, 0, 0, 0, 0, 0, 0, false, 3, 2, 1, 166, 266, 0, 0},
  };
  for (const GeometryCase& c : cases) {
    // A new engine for each case, so no setting carries over from the one before.
    ResizeEngine engine;
    engine.SetDesiredWidth(c.desiredWidth);
    engine.SetDesiredHeight(c.desiredHeight);
    engine.SetCropTop(c.top);
    engine.SetCropRight(c.right);
    engine.SetCropBottom(c.bottom);
    engine.SetCropLeft(c.left);
    engine.SetUnitPercent(c.percent ? 1 : 0);
    engine.SetBinFactor(c.bin);
    engine.SetHorzDivisions(c.hdiv);
    engine.SetVertDivisions(c.vdiv);
    const RESIZE_GEOMETRY g = engine.ComputeGeometry(c.width, c.height);
    EXPECT_EQ(g.subsetWidth, c.sw) << c.what;
    EXPECT_EQ(g.subsetHeight, c.sh) << c.what;
    EXPECT_EQ(g.x0, c.x0) << c.what;
    EXPECT_EQ(g.y0, c.y0) << c.what;
  }
}

// With a single subset the folder is used as it stands. With divisions the horizontal index comes
// first, then the vertical one, so (1, 0) is the subset to the right and not the one below.
TEST(ResizeEngine, SubsetFoldersFollowTheOutputFolder) {
  ResizeEngine engine;
  engine.SetOutputFolder("/data/night_c");
  EXPECT_EQ(engine.SubsetFolder(0, 0), "/data/night_c");
  engine.SetHorzDivisions(2);
  engine.SetVertDivisions(2);
  EXPECT_EQ(engine.SubsetFolder(0, 0), "/data/night_c0x0");
  EXPECT_EQ(engine.SubsetFolder(1, 0), "/data/night_c1x0");
  EXPECT_EQ(engine.SubsetFolder(0, 1), "/data/night_c0x1");
  EXPECT_EQ(engine.SubsetFolder(1, 1), "/data/night_c1x1");
}

// Pixels of a width x height plane from a value function.
std::vector<uint16_t> ResizePlane(int width, int height, int (*value)(int, int)) {
  // Pixels are appended row by row, so pixel (x, y) lies at y * width + x.
  std::vector<uint16_t> plane;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) plane.push_back(static_cast<uint16_t>(value(x, y)));
  }
  return plane;
}

TEST(ResizeEngine, CentredCropKeepsTheMiddleColumnsAndPadsWithBlack) {
  const std::vector<uint16_t> plane = ResizePlane(1000, 4, ColumnPlusOne);
  ResizeEngine engine;
  engine.SetDesiredWidth(600);
  RESIZE_GEOMETRY g = engine.ComputeGeometry(1000, 4);
  // The buffer is sized from the computed geometry, because BinSubset gets only a bare pointer to
  // write through.
  std::vector<uint16_t> out(static_cast<size_t>(g.subsetWidth * g.subsetHeight));
  engine.BinSubset(plane.data(), 1000, 4, g, 0, 0, out.data());
  EXPECT_EQ(out[0], 201);  // column 200
  EXPECT_EQ(out[599], 800);  // column 799

  engine.SetDesiredWidth(1100);
  g = engine.ComputeGeometry(1000, 4);
  // Filled with 1 rather than 0, so the zeros expected at the edges must have been written by the
  // engine.
  out.assign(static_cast<size_t>(g.subsetWidth * g.subsetHeight), 1);
  engine.BinSubset(plane.data(), 1000, 4, g, 0, 0, out.data());
  // With the origin at -50, output column u shows image column u - 50. Columns 0 to 49 and 1050 to
  // 1099 therefore lie outside the image, and the four checked are the ends of those two bands.
  for (int u : {0, 49, 1050, 1099}) EXPECT_EQ(out[static_cast<size_t>(u)], 0) << "column " << u;
  EXPECT_EQ(out[50], 1);
  EXPECT_EQ(out[1049], 1000);
}

TEST(ResizeEngine, BinBlocksPastTheEdgeAverageZeros) {
  // 10 x 10 at bin 4: 2 whole blocks per side, raised to 4 blocks; block 2 holds 2 of 4 columns.
  const std::vector<uint16_t> plane = ResizePlane(10, 10, Hundred);
  ResizeEngine engine;
  engine.SetBinFactor(4);
  const RESIZE_GEOMETRY g = engine.ComputeGeometry(10, 10);
  ASSERT_EQ(g.subsetWidth, 4);
  std::vector<uint16_t> out(16);
  engine.BinSubset(plane.data(), 10, 10, g, 0, 0, out.data());
  // Block 0 lies wholly inside. Block 3 starts at column 12, past the last column 9, so nothing
  // but zeros enters its mean.
  EXPECT_EQ(out[0], 100);
  EXPECT_EQ(out[2], 50);   // 8 of 16 pixels inside
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(out[2 * 4 + 2], 25);  // 4 of 16
}

TEST(ResizeEngine, BinMeansAreTruncated) {
  // Two rows of four pixels. The left block holds 65535 three times and 65534 once, a sum of
  // 262139; the right one holds 65535 twice and 3 twice, a sum of 131076. Both sums exceed 16
  // bits, so a narrow accumulator would fail here too.
  const std::vector<uint16_t> plane = {65535, 65535, 65535, 65535, 65535, 65534, 3, 3};
  ResizeEngine engine;
  engine.SetBinFactor(2);
  const RESIZE_GEOMETRY g = engine.ComputeGeometry(4, 2);
  std::vector<uint16_t> out(static_cast<size_t>(g.subsetWidth * g.subsetHeight));
  engine.BinSubset(plane.data(), 4, 2, g, 0, 0, out.data());
  EXPECT_EQ(out[0], 65534);  // 65534.75
  EXPECT_EQ(out[1], 32769);  // 32769.0
}

// Holds what a batch needs: separate application data, a temporary folder, the host and the loaded
// images. The harnesses own the images that the host only points to, so they stay in the fixture
// for the whole test.
class ResizeBatchTest : public ::testing::Test {
 protected:
  // Writes a frame, loads it and enters its path and image in the host together, which keeps the
  // two lists in step. If loading fails, neither is entered.
  void AddImage(const std::string& name, int width, int height, int (*value)(int, int),
                const std::vector<std::string>& extra = {}) {
    const std::string path = WriteResizeFrame(dir_ / name, width, height, value, extra);
    // Each harness sits behind a unique_ptr, so the image pointers given to the host stay valid
    // when the vector grows.
    auto& harness = harnesses_.emplace_back(std::make_unique<testsupport::ImageHarness>(width, height));
    ASSERT_EQ(harness->Load(path), IMG_LOAD_OK);
    harness->image().SetPath(path);
    host_.paths.push_back(path);
    host_.images.push_back(&harness->image());
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
  FakeResizeHost host_;
  std::vector<std::unique_ptr<testsupport::ImageHarness>> harnesses_;
};

TEST_F(ResizeBatchTest, BinnedFilesReadBackAndPassFitsverify) {
  // The extra cards are of two kinds: binning and pixel size have to be scaled, while the mosaic
  // pattern and the sky projection describe the unbinned grid and have to go.
  AddImage("a.fits", 40, 30, Mixed, {FitsValueCard("XBINNING", "1"), FitsValueCard("YBINNING", "1"),
                                     FitsValueCard("XPIXSZ", "9.0"), FitsValueCard("BAYERPAT", "'RGGB'"),
                                     FitsValueCard("CTYPE1", "'RA---TAN'")});
  ResizeEngine engine;
  engine.SetBinFactor(2);
  const std::string out = (dir_ / "out_c").string();
  engine.SetOutputFolder(out);
  std::set<std::string> folders;
  // The last argument asks the batch to finish the run itself, which the host records as 1. The
  // set receives the folders written to.
  const RESIZE_BATCH_RESULT result = engine.RunBatch(host_, &folders, true);
  EXPECT_EQ(result.written, 1);
  EXPECT_EQ(host_.finished, 1);
  EXPECT_EQ(folders, std::set<std::string>{out});
  EXPECT_TRUE(host_.Logged("Processing image 1/1"));
  EXPECT_TRUE(host_.Logged("Finished resizing."));

  const std::string file = out + "/a.fits";
  // A FITS file consists of whole blocks of 2880 bytes, so any remainder means that padding is
  // missing.
  EXPECT_EQ(std::filesystem::file_size(file) % 2880, 0u);
  const platform::ChildResult verify = testsupport::RunFitsverify(file);
  EXPECT_TRUE(verify.Succeeded()) << verify.out << verify.err;
  testsupport::ImageHarness back(20, 15);
  ASSERT_EQ(back.Load(file), IMG_LOAD_OK);
  ASSERT_EQ(back.image().GetWidth(), 20);
  ASSERT_EQ(back.image().GetHeight(), 15);
  const std::vector<uint16_t> pixels = back.Pixels();
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 20; ++x) {
      // The mean of each 2 x 2 block, truncated. For output pixel (0, 0) the inputs are 7, 44, 108
      // and 145, their sum is 304 and the result is 76.
      const int sum = Mixed(2 * x, 2 * y) + Mixed(2 * x + 1, 2 * y) + Mixed(2 * x, 2 * y + 1) + Mixed(2 * x + 1, 2 * y + 1);
      ASSERT_EQ(pixels[static_cast<size_t>(y * 20 + x)], sum / 4) << x << "," << y;
    }
  }
  const CFITSHeader& header = *back.image().GetHeader();
  int binning = 0;
  double pixelSize = 0;
  EXPECT_TRUE(header.GetInt("XBINNING", &binning));
  EXPECT_EQ(binning, 2);
  EXPECT_TRUE(header.GetInt("YBINNING", &binning));
  EXPECT_EQ(binning, 2);
  EXPECT_TRUE(header.GetDouble("XPIXSZ", &pixelSize));
  // A binned pixel is twice as wide: 9.0 x 2.
  EXPECT_DOUBLE_EQ(pixelSize, 18.0);
  EXPECT_EQ(header.FindCard("BAYERPAT"), nullptr);
  EXPECT_EQ(header.FindCard("CTYPE1"), nullptr);
}

TEST_F(ResizeBatchTest, DivisionsWriteOneFilePerImageIntoEachSubsetFolder) {
  AddImage("a.fits", 40, 30, Mixed);
  AddImage("b.fits", 40, 30, Hundred);
  ResizeEngine engine;
  engine.SetHorzDivisions(2);
  engine.SetVertDivisions(2);
  const std::string out = (dir_ / "night_c").string();
  engine.SetOutputFolder(out);
  std::set<std::string> folders;
  const RESIZE_BATCH_RESULT result = engine.RunBatch(host_, &folders, false);
  // Two images times four subsets.
  EXPECT_EQ(result.written, 8);
  EXPECT_EQ(host_.finished, -1);  // not asked to finish the run
  EXPECT_EQ(folders, (std::set<std::string>{out + "0x0", out + "1x0", out + "0x1", out + "1x1"}));
  // Subset (1, 1) of image a: columns 20..39, rows 15..29.
  testsupport::ImageHarness back(20, 15);
  ASSERT_EQ(back.Load(out + "1x1/a.fits"), IMG_LOAD_OK);
  // The first and the last pixel fix both corners of the subset, so a wrong origin and a wrong
  // size would each be noticed.
  EXPECT_EQ(back.Pixels()[0], Mixed(20, 15));
  EXPECT_EQ(back.Pixels()[20 * 15 - 1], Mixed(39, 29));
  for (const std::string& folder : folders) EXPECT_TRUE(std::filesystem::exists(folder + "/b.fits")) << folder;
}

TEST_F(ResizeBatchTest, ImagesWithoutPixelsAndUnwritableFilesAreReportedNotCounted) {
  AddImage("a.fits", 20, 10, Hundred);
  // The second entry has a path but a null image, so it is counted as skipped. The message counts
  // from one, so index 1 is reported as image 2.
  host_.paths.push_back((dir_ / "missing.fits").string());
  host_.images.push_back(nullptr);
  ResizeEngine engine;
  // The output folder's parent is a file: nothing can be written there.
  testsupport::WriteBinaryFile(dir_ / "plain", "x");
  const std::string out = (dir_ / "plain" / "out").string();
  engine.SetOutputFolder(out);
  // A null set means the caller does not want the folders. One image fails in writing and one is
  // skipped, and the two are counted apart.
  const RESIZE_BATCH_RESULT result = engine.RunBatch(host_, nullptr, true);
  EXPECT_EQ(result.written, 0);
  EXPECT_EQ(result.failed, 1);
  EXPECT_EQ(result.skipped, 1);
  EXPECT_TRUE(host_.Logged("Unable to open '" + out + "/a.fits' for writing"));
  EXPECT_TRUE(host_.Logged("Image 2 is not loaded; skipped."));
  // The run is still finished, but as not completed: 0 and not -1.
  EXPECT_EQ(host_.finished, 0);
}

TEST_F(ResizeBatchTest, AnEmptyOutputFolderBecomesTheStepFolderBesideTheFirstImage) {
  AddImage("a.fits", 20, 10, Hundred);
  ResizeEngine engine;
  // No output folder has been set, so the engine has to derive one and keep it for
  // GetOutputFolder.
  engine.RunBatch(host_, nullptr, true);
  EXPECT_EQ(engine.GetOutputFolder(), dir_.str() + "_c");
  EXPECT_TRUE(std::filesystem::exists(dir_.str() + "_c/a.fits"));
  // This folder lies beside the temporary folder and not in it, so it is removed by hand.
  std::filesystem::remove_all(dir_.str() + "_c");
}

TEST_F(ResizeBatchTest, AnAbortBeforeTheBatchWritesNothing) {
  AddImage("a.fits", 20, 10, Hundred);
  // The host reports the abort from the start, so the batch has to notice it before it creates the
  // output folder.
  host_.abort = true;
  host_.express = true;
  ResizeEngine engine;
  engine.SetOutputFolder((dir_ / "out").string());
  EXPECT_TRUE(engine.RunBatch(host_, nullptr, true).aborted);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out"));
  // Express mode is still told of the failure, with an empty folder after the flag, so that it
  // need not wait for a result.
  EXPECT_EQ(host_.expressCalls, std::vector<std::string>{"0 "});
  // FinishRun is not called after an abort, although the batch was asked to finish the run.
  EXPECT_EQ(host_.finished, -1);
}

TEST_F(ResizeBatchTest, SubsetInstancesReceiveEachFolderAsOneArgument) {
  // A stand-in for the program: it records its arguments, each ended by a NUL byte.
  const std::filesystem::path records = dir_ / "records";
  std::filesystem::create_directory(records);
  const std::filesystem::path program = dir_ / "stand in";
  // The shell's printf repeats its format for each argument, and the NUL after each one keeps them
  // apart even when they hold spaces or newlines. The process id in the file name gives each
  // instance a record of its own.
  testsupport::WriteBinaryFile(program, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + records.string() + "'/$$.args\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  ResizeEngine engine;
  engine.SetHorzDivisions(2);
  engine.SetVertDivisions(2);
  // Spaces, both kinds of quotes, a variable, backticks and a newline would be split or expanded
  // if the folder went through a shell unquoted. The program's own path has a space for the same
  // reason.
  const std::string base = (dir_ / "night 'x' \"y\" $HOME `id`\nz_c").string();
  engine.SetOutputFolder(base);
  EXPECT_TRUE(engine.LaunchSubsetInstances(host_, program.string(), 201));
  EXPECT_EQ(host_.resets, 1);
  EXPECT_EQ(host_.startedAll, 1);

  std::set<std::string> seen;
  // The instances run on their own after the launch returns, so their records are polled, up to
  // 200 times 50 ms, which is 10 seconds. The set is built anew on each pass.
  for (int wait = 0; wait < 200 && seen.size() < 4; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    seen.clear();
    for (const auto& entry : std::filesystem::directory_iterator(records)) {
      const std::string bytes = testsupport::ReadBinaryFile(entry.path());
      // The shell creates the file before printf writes to it, so an empty record is one still in
      // progress and is left for the next pass.
      if (!bytes.empty() && bytes.back() == '\0') seen.insert(bytes);
    }
  }
  std::set<std::string> expected;
  for (const char* subset : {"0x0", "1x0", "0x1", "1x1"}) {
    // The NULs are added as single characters, because a C string literal would end at the first
    // one. A record reads 201, NUL, the folder with its suffix, NUL.
    expected.insert(std::string("201") + '\0' + base + subset + '\0');
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(ResizeBatchTest, AProgramThatCannotStartIsReported) {
  ResizeEngine engine;
  engine.SetOutputFolder((dir_ / "out").string());
  // Without divisions there is one instance, and its folder has no suffix.
  EXPECT_FALSE(engine.LaunchSubsetInstances(host_, (dir_ / "no such program").string(), 101));
  EXPECT_EQ(host_.startedAll, 0);
  ASSERT_FALSE(host_.status.empty());
  // Searching backwards from position 0 can match only at the start, so this checks a prefix and
  // leaves room for a reason after it.
  EXPECT_EQ(host_.status.back().rfind("Unable to start an instance for '" + (dir_ / "out").string() + "'", 0), 0u)
      << host_.status.back();
}

}  // namespace
