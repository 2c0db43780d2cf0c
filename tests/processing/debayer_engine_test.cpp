// The debayer run: pattern choice, worker split, plane files with their names, sizes and cards,
// and the loaded images left as they were.
#include "processing/debayer_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compute/bayer_pattern.h"
#include "compute/gpu_context.h"
#include "compute/kernel_table.h"
#include "core/command_line_args.h"
#include "core/settings_img_dir.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "processing/debayer_host.h"
#include "support/debayer_run.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FitsValueCard;

// Checks the debayer engine from its planning helpers up to whole runs that write FITS files.
// DebayerSet writes synthetic mosaics to disk, loads them and acts as the engine's host, while the
// DebayerRun fixture supplies options and reads the output folder back. Written planes are
// compared with a direct run of the same kernel on the mosaic kept in memory. The remaining tests
// cover the settings file and the command line, which feed the same pattern, output and mode
// values.
std::unique_ptr<CFITSHeader> HeaderOf(const std::vector<std::string>& cards) {
  auto header = std::make_unique<CFITSHeader>();
  // FITS requires these cards first and in this order, so the cards under test are appended after
  // them.
  std::vector<std::string> all = {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"),
                                  FitsValueCard("NAXIS", "0")};
  all.insert(all.end(), cards.begin(), cards.end());
  const std::string bytes = testsupport::FitsHeaderBytes(all);
  // The helper returns a value, which rules out ASSERT_TRUE here; a failed parse is reported and
  // the header is still returned.
  EXPECT_TRUE(header->ParseFromMemory(bytes.data(), bytes.size()));
  return header;
}

TEST(DebayerPattern, ResolvedFromTheSettingsOrTheCard) {
  struct Case {
    const char* what;
    int32_t pattern;
    std::vector<std::string> cards;
    int kind;
    std::vector<std::string> log;
  };
  // A non-zero setting wins over the card, and even 12 is passed through unchanged, with question
  // marks for its name in the log. Zero means that the card decides: it is matched without regard
  // to case but logged as written, and an unknown or absent card gives RGGB.
  const Case cases[] = {
      {"given", kBayerGBRG, {FitsValueCard("BAYERPAT", "'RGGB'")}, kBayerGBRG,
       {"Debayer: Using specified pattern [GBRG]"}},
      {"given outside the kinds", 12, {}, 12, {"Debayer: Using specified pattern [????]"}},
      {"card in lower case", 0, {FitsValueCard("BAYERPAT", "'gbrg'")}, kBayerGBRG,
       {"Debayer: Found keyword [BAYERPAT]=[gbrg]"}},
      {"unknown card", 0, {FitsValueCard("BAYERPAT", "'XYZW'")}, kBayerRGGB,
       {"Debayer: Found keyword [BAYERPAT]=[XYZW]", "Debayer: Pattern [XYZW] is unrecognized; defaulting to RGGB."}},
      {"no card", 0, {}, kBayerRGGB, {"Debayer: Could not find keyword [BAYERPAT]; assuming RGGB."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SETTINGS_DEBAYER settings;
    InitDebayerSettings(&settings);
    settings.pattern = c.pattern;
    const auto header = HeaderOf(c.cards);
    {
      // The inner scope ends this sink before the next one is made, so the silent and the logged
      // resolution are recorded apart.
      testsupport::RecordingStatusSink quiet;
      EXPECT_EQ(ResolveBayerPattern(settings, header.get(), false), c.kind);
      EXPECT_EQ(quiet.Count(), 0u);
    }
    testsupport::RecordingStatusSink status;
    EXPECT_EQ(ResolveBayerPattern(settings, header.get(), true), c.kind);
    std::vector<std::string> lines;
    for (const auto& line : status.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.log);
  }
}

TEST(DebayerPlan, BlocksTakeEveryKthImage) {
  // Block 1 of 4 starts at image 1 and steps by 4: 1, 5, 9, and 13 would be past the ten images.
  EXPECT_EQ(DebayerBlockImages(1, 4, 10), (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(DebayerBlockImages(0, 4, 10), (std::vector<int>{0, 4, 8}));
  // With three images the fourth block would start at index 3, beyond the last one, so that worker
  // gets an empty list.
  EXPECT_EQ(DebayerBlockImages(3, 4, 3), std::vector<int>{});
}

TEST(DebayerPlan, KernelAndSizeByModeAndOutput) {
  // The mode comes first, then the output. Output 0 selects the luminance kernel of that mode and
  // the other outputs tried here the colour kernel, even when just one plane is wanted.
  EXPECT_EQ(DebayerKernelFor(0, 0), k_debayer_lum_superpixel);
  EXPECT_EQ(DebayerKernelFor(1, 0), k_debayer_lum_bilinear);
  EXPECT_EQ(DebayerKernelFor(2, 0), k_debayer_lum_vng);
  EXPECT_EQ(DebayerKernelFor(0, 1), k_debayer_rgb_superpixel);
  EXPECT_EQ(DebayerKernelFor(1, 2), k_debayer_rgb_bilinear);
  EXPECT_EQ(DebayerKernelFor(2, 3), k_debayer_rgb_vng);  // output 3: colour kernel, no plane
  // A mode outside 0 to 2 has no kernel and is answered with -1, which must not be used as a
  // kernel index.
  EXPECT_EQ(DebayerKernelFor(3, 1), -1);
  EXPECT_EQ(DebayerKernelFor(-1, 0), -1);
  int w = 0, h = 0;
  // Superpixel turns each 2x2 cell into one pixel. Integer division drops the odd last column and
  // row: 1001 gives 500 and 801 gives 400.
  DebayerOutputSize(0, 1001, 801, &w, &h);
  EXPECT_EQ(w, 500);
  EXPECT_EQ(h, 400);
  DebayerOutputSize(1, 1001, 801, &w, &h);
  EXPECT_EQ(w, 1001);
  EXPECT_EQ(h, 801);
}

// A set of mosaic frames loaded over one processor-only compute context.
class DebayerSet : public DebayerHost {
 public:
  DebayerSet(const fs::path& dir, int count, int width, int height, const std::vector<std::string>& cards)
      : width_(width), height_(height) {
    // Two bytes for each sample of all frames. The cast comes first so that the whole product is
    // worked out in 64 bits.
    const uint64_t bytes = static_cast<uint64_t>(width) * height * 2 * count;
    context_.Init(bytes, count, width, height, true, false);
    for (int i = 0; i < count; ++i) {
      std::vector<int16_t> samples(static_cast<size_t>(width) * height);
      std::vector<uint16_t> pixels(samples.size());
      for (size_t p = 0; p < samples.size(); ++p) {
        // Scattered but repeatable values from 100 to 50099. The image index shifts the sequence,
        // so frames differ: pixel 0 is 100 in frame 0 and 1077 in frame 1.
        pixels[p] = static_cast<uint16_t>((p * 2654435761u + 977u * i) % 50000 + 100);
        // FITS stores 16-bit samples as signed, and the BZERO card below carries the offset back.
        // A pixel of 100 is written as -32668 and loads as 100 again.
        samples[p] = static_cast<int16_t>(static_cast<int>(pixels[p]) - 32768);
      }
      std::vector<std::string> all = {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"),
                                      FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", std::to_string(width)),
                                      FitsValueCard("NAXIS2", std::to_string(height)),
                                      FitsValueCard("BZERO", "32768"), FitsValueCard("BSCALE", "1")};
      all.insert(all.end(), cards.begin(), cards.end());
      const fs::path path = dir / ("frame" + std::to_string(i) + ".fits");
      testsupport::WriteBinaryFile(path, testsupport::FitsHeaderBytes(all) +
                                            testsupport::PadToFitsBlock(testsupport::BigEndianInt16(samples)));
      auto image = std::make_unique<CImgData>();
      image->AttachBuffer(&context_);
      EXPECT_EQ(image->Load(path.string(), i, false, false), IMG_LOAD_OK);
      // Keeps the unsigned pixels as they were before encoding, so a test can feed a kernel
      // without going through the loader.
      mosaics_.push_back(pixels);
      images_.push_back(std::move(image));
    }
  }

  int GetImageCount() const override { return static_cast<int>(images_.size()); }
  CImgData* GetImage(int index) const override {
    return index >= 0 && index < GetImageCount() ? images_[static_cast<size_t>(index)].get() : nullptr;
  }
  // The interface hands out a changeable context from a const method. The cast is valid because
  // the sets in these tests are not const objects themselves.
  GpuContext* GetGpuContext() const override { return const_cast<GpuContext*>(&context_); }
  bool IsAbortRequested() const override { return false; }
  void ShowProgress(const std::string&, int, int) override {}
  std::string GetFirstListedFile() const override { return {}; }
  // Notes the folder and reports success through the comma operator; no image is loaded from it.
  bool AddFolderForDebayer(const std::string& folder) override { return added_ = folder, true; }

  const std::vector<uint16_t>& Mosaic(int i) const { return mosaics_[static_cast<size_t>(i)]; }
  std::string added_;
  int width_, height_;

 private:
  // Declared before the images, so it is destroyed after them; they were attached to it by
  // pointer.
  GpuContext context_;
  std::vector<std::unique_ptr<CImgData>> images_;
  std::vector<std::vector<uint16_t>> mosaics_;
};

class DebayerRun : public ::testing::Test {
 protected:
  // Log lines from the workers are delivered through the main thread's queue, so the test thread
  // has to be known as that thread.
  void SetUp() override { platform::MarkMainThread(); }

  // Sends the output to a folder of the test's own, which keeps the default folder policy out of
  // these runs.
  DebayerOptions Options(int pattern, int output, int mode) {
    DebayerOptions o;
    o.pattern = pattern;
    o.output = output;
    o.mode = mode;
    o.overrideOutputDir = true;
    o.outputDir = (dir_ / "out").string();
    return o;
  }
  std::vector<std::string> OutputNames() const {
    std::vector<std::string> names;
    // The iterator would throw on a missing folder. An absent folder counts as no output, which
    // suits the rows that expect no files.
    if (!fs::exists(dir_ / "out")) return names;
    for (const auto& e : fs::directory_iterator(dir_ / "out")) {
      if (e.path().extension() == ".fits") names.push_back(e.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted, and expected lists must be
    // alphabetical too: TB, TG, TR.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::unique_ptr<CFITSHeader> ReadHeader(const std::string& name) const {
    auto header = std::make_unique<CFITSHeader>();
    EXPECT_TRUE(header->ReadFile((dir_ / "out" / name).string(), false)) << name;
    return header;
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
};

int IntCard(const CFITSHeader& h, const char* key) {
  // None of the expectations use -1, so a value left unset cannot pass for a correct card.
  int v = -1;
  h.GetInt(key, &v);
  return v;
}

std::string TextCard(const CFITSHeader& h, const char* key) {
  const char* rest = h.GetValueText(key);
  // GetValueText may return null, which becomes an empty string here, because building a
  // std::string from null is undefined.
  return rest != nullptr ? ParseFITSValue(rest) : std::string();
}

TEST_F(DebayerRun, SuperpixelHalvesTheFrameAndDoublesTheBinning) {
  DebayerSet set(dir_.path(), 1, 1001, 801,
                 {FitsValueCard("XBINNING", "1"), FitsValueCard("YBINNING", "1"), FitsValueCard("XPIXSZ", "3.76"),
                  FitsValueCard("BAYERPAT", "'RGGB'"), FitsValueCard("FILTER", "'OSC'")});
  DebayerEngine engine(set);
  const DebayerOptions options = Options(0, kDebayerOutputLuminance, kDebayerModeSuperpixel);
  ASSERT_TRUE(engine.DebayerImages(&options));
  ASSERT_EQ(OutputNames(), std::vector<std::string>{"frame0_L.fits"});
  const auto h = ReadHeader("frame0_L.fits");
  EXPECT_EQ(IntCard(*h, "NAXIS1"), 500);
  EXPECT_EQ(IntCard(*h, "NAXIS2"), 400);
  EXPECT_EQ(IntCard(*h, "XBINNING"), 2);
  EXPECT_EQ(IntCard(*h, "YBINNING"), 2);
  double pixel = 0;
  ASSERT_TRUE(h->GetDouble("XPIXSZ", &pixel));
  // One output pixel covers two sensor pixels each way, so the pixel size doubles along with the
  // binning: 2 x 3.76 = 7.52.
  EXPECT_DOUBLE_EQ(pixel, 7.52);
  EXPECT_EQ(TextCard(*h, "FILTER"), "L");
  // The written plane is no longer a mosaic. With this card left in, a reader could take it for
  // one and debayer it again.
  EXPECT_EQ(h->FindCard("BAYERPAT"), nullptr);
  EXPECT_EQ(testsupport::RunFitsverify((dir_ / "out" / "frame0_L.fits").string()).exitStatus, 0);

  // The loaded image is still the raw mosaic with its own header.
  CImgData* image = set.GetImage(0);
  EXPECT_EQ(image->GetWidth(), 1001);
  EXPECT_EQ(image->GetHeight(), 801);
  EXPECT_EQ(IntCard(*image->GetHeader(), "XBINNING"), 1);
  EXPECT_EQ(TextCard(*image->GetHeader(), "FILTER"), "OSC");
  EXPECT_NE(image->GetHeader()->FindCard("BAYERPAT"), nullptr);
  EXPECT_FALSE(image->GetSaveEnabled());
}

TEST_F(DebayerRun, SplitRgbWritesThreeNamedPlanesAtFullSize) {
  DebayerSet set(dir_.path(), 1, 1001, 801, {FitsValueCard("XBINNING", "1"), FitsValueCard("FILTERS", "'OSC'")});
  DebayerEngine engine(set);
  const DebayerOptions options = Options(kBayerGRBG, kDebayerOutputSplitRgb, kDebayerModeBilinear);
  ASSERT_TRUE(engine.DebayerImages(&options));
  ASSERT_EQ(OutputNames(), (std::vector<std::string>{"frame0_TB.fits", "frame0_TG.fits", "frame0_TR.fits"}));
  // Runs the same kernel directly on the kept mosaic. Its planes come in the order red, green,
  // blue, matching the codes below.
  const auto reference = testsupport::RunDebayerKernel(k_debayer_rgb_bilinear, set.Mosaic(0), 1001, 801, kBayerGRBG);
  const char* codes[] = {"TR", "TG", "TB"};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(codes[c]);
    const std::string name = std::string("frame0_") + codes[c] + ".fits";
    const auto h = ReadHeader(name);
    EXPECT_EQ(IntCard(*h, "NAXIS1"), 1001);
    EXPECT_EQ(IntCard(*h, "NAXIS2"), 801);
    // Bilinear output keeps one pixel for each sensor pixel, so the binning stays at 1.
    EXPECT_EQ(IntCard(*h, "XBINNING"), 1);
    // The plane's name goes into the filter card the header already has. This frame carries
    // FILTERS, so no FILTER card may appear beside it.
    EXPECT_EQ(TextCard(*h, "FILTERS"), codes[c]);
    EXPECT_EQ(h->FindCard("FILTER"), nullptr);
    testsupport::ImageHarness plane(1001, 801);
    ASSERT_EQ(plane.Load((dir_ / "out" / name).string()), IMG_LOAD_OK);
    // The file is read back by the normal loader and must equal the reference in every pixel, with
    // no tolerance.
    EXPECT_EQ(plane.Pixels(), std::vector<uint16_t>(reference[static_cast<size_t>(c)].begin(),
                                                     reference[static_cast<size_t>(c)].end()));
  }
}

TEST_F(DebayerRun, OutputChoosesThePlanes) {
  struct Case {
    int output, mode;
    std::vector<std::string> names;
  };
  // The last two rows write nothing for different reasons: output 3 has a colour kernel but
  // selects no plane, while mode 5 has no kernel at all.
  const Case cases[] = {
      {kDebayerOutputOnlyGreen, kDebayerModeVng, {"frame0_TG.fits", "frame1_TG.fits", "frame2_TG.fits"}},
      {kDebayerOutputLuminance, kDebayerModeVng, {"frame0_L.fits", "frame1_L.fits", "frame2_L.fits"}},
      {3, kDebayerModeVng, {}},
      {kDebayerOutputSplitRgb, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.output << "/" << c.mode);
    // Files of the row before would otherwise be listed again and spoil the comparison of names.
    fs::remove_all(dir_ / "out");
    DebayerSet set(dir_.path(), 3, 24, 16, {});
    DebayerEngine engine(set);
    testsupport::RecordingStatusSink status;
    const DebayerOptions options = Options(kBayerRGGB, c.output, c.mode);
    // A combination that yields no plane still counts as a completed run, so the result is true in
    // every row.
    ASSERT_TRUE(engine.DebayerImages(&options));
    EXPECT_EQ(OutputNames(), c.names);
    // The workers' lines arrive through the main thread's queue.
    const auto logged = [&status](const std::string& text) {
      for (const auto& line : status.Lines()) {
        if (line.text == text) return true;
      }
      return false;
    };
    // DebayerImages can return while lines are still queued, so the loop is pumped until the last
    // image's line shows up or the limit is reached.
    platform::DefaultPlainLoop().RunUntil([&] { return logged("Debayer: Processing image 3/3"); }, 10);
    // Compared with the condition and not just expected true: the line must appear for mode 5 and
    // be absent in the other rows.
    EXPECT_EQ(logged("Compute_Debayer: Unrecognized mode/output combination.\r\nMode=[5]\r\nOutput=[1]"),
              c.mode == 5);
    EXPECT_TRUE(logged("Debayer: Operation completed."));
  }
}

// Without a folder of its own the run writes into the "_d" folder of the output-folder policy and
// leaves files already there alone.
TEST_F(DebayerRun, DefaultFolderComesFromTheOutputFolderPolicy) {
  DebayerSet set(dir_.path(), 2, 16, 12, {});
  const fs::path folder = MakeOutputPath(dir_.str(), "_d");
  // The folder exists with a file in it before the run, so clearing or recreating it would be
  // noticed.
  fs::create_directories(folder);
  testsupport::WriteBinaryFile(folder / "keep.txt", "x");
  DebayerEngine engine(set);
  // Without options the stored settings apply, and a fresh application-data folder means the
  // defaults. Output 1 splits into three planes, so two images give six files, four of which are
  // looked up.
  ASSERT_TRUE(engine.DebayerImages());
  EXPECT_TRUE(fs::exists(folder / "keep.txt"));
  for (const char* name : {"frame0_TR.fits", "frame0_TG.fits", "frame0_TB.fits", "frame1_TB.fits"}) {
    EXPECT_TRUE(fs::exists(folder / name)) << name;
  }
}

TEST_F(DebayerRun, NoImageIsRefused) {
  DebayerSet set(dir_.path(), 0, 16, 12, {});
  DebayerEngine engine(set);
  EXPECT_FALSE(engine.DebayerImages());
}

TEST(DebayerSettings, RoundTripAndForeignVersion) {
  testsupport::ScopedAppData appData;
  SETTINGS_DEBAYER settings;
  InitDebayerSettings(&settings);
  EXPECT_EQ(settings.pattern, 0);
  EXPECT_EQ(settings.output, 1);
  EXPECT_EQ(settings.mode, 2);
  // Version 0x20001, then pattern 3, output 2, mode 1 and 572 zero bytes, little-endian.
  std::string bytes = {'\x01', '\x00', '\x02', '\x00', '\x03', 0, 0, 0, '\x02', 0, 0, 0, '\x01', 0, 0, 0};
  // Behind the 4-byte version the record takes 584 bytes: three 32-bit fields and these 572. A
  // change in its size would break files already saved.
  bytes += std::string(572, '\0');
  testsupport::WriteBinaryFile(appData.File("settings_debayer.dat"), bytes);
  ASSERT_TRUE(ReadDebayerSettings(&settings));
  EXPECT_EQ(settings.pattern, 3);
  EXPECT_EQ(settings.output, 2);
  EXPECT_EQ(settings.mode, 1);
  ASSERT_TRUE(SaveDebayerSettings(settings));
  // Saving must reproduce the handwritten file byte for byte, which pins field order and padding
  // as well as the values.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_debayer.dat")), bytes);

  bytes[0] = '\x00';  // 0x20000: another layout
  testsupport::WriteBinaryFile(appData.File("settings_debayer.dat"), bytes);
  EXPECT_FALSE(ReadDebayerSettings(&settings));
  // The record held 3, 2 and 1 from the read above, so these values show that a refused file
  // resets it to the defaults and does not leave the old content.
  EXPECT_EQ(settings.pattern, 0);
  EXPECT_EQ(settings.output, 1);
  EXPECT_EQ(settings.mode, 2);
}

// Mode 12 stores its values, keeps the override for the process and adds the folder.
TEST(DebayerCommandLine, StoresItsValuesAndAddsTheFolder) {
  testsupport::TempDir dir;
  DebayerSet set(dir.path(), 0, 8, 8, {});
  DebayerEngine engine(set);
  // Eight entries: after the program name and mode come the force-processor switch, pattern,
  // output, debayer mode, input folder and output folder. The numbers 3, 2 and 0 all differ from
  // the defaults.
  CopyArguments({"norvex", "12", "1", "3", "2", "0", "/in/folder", "/out/folder"});
  ASSERT_TRUE(engine.HandleCmdLineDebayer());
  EXPECT_TRUE(engine.IsCmdLineOverride());
  EXPECT_TRUE(engine.GetForceCpu());
  EXPECT_EQ(engine.GetCmdLinePattern(), 3);
  EXPECT_EQ(engine.GetCmdLineOutput(), 2);
  EXPECT_EQ(engine.GetCmdLineMode(), 0);
  EXPECT_EQ(engine.GetCmdLineOutputDir(), "/out/folder");
  EXPECT_EQ(set.added_, "/in/folder");
  // This test has no fixture to tidy up after it, so it empties the shared argument store itself.
  CopyArguments({});
}

}  // namespace
