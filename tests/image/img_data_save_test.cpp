// Saving image objects as 16-bit FITS: every BITPIX read back by astropy pixel for pixel and
// passed by fitsverify, the sample bytes and padding, planes, header edits, file names, the
// output folder and the failures that must reach the caller.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/output_dir_guard.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using testsupport::FitsCard;
using testsupport::FitsHeaderBytes;
using testsupport::FitsValueCard;
using testsupport::ImageHarness;
using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// Width and height differ, so exchanged axes cannot go unnoticed.
constexpr int kSaveW = 20, kSaveH = 10, kSaveN = kSaveW * kSaveH;

// astropy's reading of a saved file: its primary header's cards and every plane's values.
struct AstropyView {
  // Stays false until the reply has been read completely. Tests check it before using the other
  // members, which are empty after a failure.
  bool ok = false;
  json cards;
  // Slowest axis first, as numpy orders it: a cube reads {planes, height, width}, the reverse of
  // NAXIS1, NAXIS2, NAXIS3.
  std::vector<int> shape;
  std::vector<double> values;

  // The value of the first card with this keyword; null when missing.
  json Card(const std::string& keyword) const {
    for (const auto& card : cards) {
      if (card[0] == keyword) return card[1];
    }
    // Becomes a JSON null, so comparing the result with nullptr is how the tests ask whether a
    // card is absent.
    return nullptr;
  }
  // Position of the first card with this keyword, or -1. If NAXIS2 and NAXIS3 were both missing,
  // the test for adjacent cards would compare -1 with 0 and still fail.
  int CardIndex(const std::string& keyword) const {
    for (size_t i = 0; i < cards.size(); ++i) {
      if (cards[i][0] == keyword) return static_cast<int>(i);
    }
    return -1;
  }
};

// The script answers in two ways: cards and shape as JSON on its standard output, and the pixel
// values as raw doubles in a side file named after the image with ".astropy.phys" added. That side
// file stays in the folder, which matters to a test that counts files.
AstropyView ReadWithAstropy(const std::string& path) {
  AstropyView view;
  const std::string prefix = path + ".astropy";
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "fits" / "saved_image_reference.py", {"read", path, prefix});
  if (!r.Succeeded()) {
    // ASSERT macros need a void function, so the failure is recorded here and the caller stops on
    // the ok flag.
    ADD_FAILURE() << "astropy cannot read " << path << ": " << r.err << r.error;
    return view;
  }
  const json reply = json::parse(r.out);
  view.cards = reply["cards"];
  view.shape = reply["shape"].get<std::vector<int>>();
  const std::string bytes = ReadBinaryFile(prefix + ".phys");
  // The bytes are copied without conversion, so the script has to write 8-byte doubles in this
  // machine's byte order.
  view.values.resize(bytes.size() / sizeof(double));
  std::memcpy(view.values.data(), bytes.data(), view.values.size() * sizeof(double));
  view.ok = true;
  return view;
}

void ExpectFitsverifyPasses(const std::string& path) {
  const platform::ChildResult r = testsupport::RunFitsverify(path);
  if (r.Succeeded()) return;
  // The full report names each complaint.
  const platform::ChildResult full = platform::ChildProcess::Run({"fitsverify", path});
  ADD_FAILURE() << path << ": " << r.out << r.error << full.out;
}

// Each 16-bit value fits a double exactly, so comparing the result with == loses nothing.
std::vector<double> AsDoubles(const std::vector<uint16_t>& pixels) { return {pixels.begin(), pixels.end()}; }

class ImgDataSave : public ::testing::Test {
 protected:
  // A 16-bit file of kSaveW x kSaveH pixels v = 7 x + 300 y + 5 with these extra cards; returns its path.
  std::string WriteSource(const std::string& name, const std::vector<std::string>& extra = {},
                          const std::string& folder = "") {
    // The FITS standard fixes the order of the leading cards: SIMPLE, BITPIX, NAXIS and then the
    // axis lengths. Extra cards are therefore appended after them.
    std::vector<std::string> cards = {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"),
                                      FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", std::to_string(kSaveW)),
                                      FitsValueCard("NAXIS2", std::to_string(kSaveH)), FitsValueCard("BZERO", "32768")};
    cards.insert(cards.end(), extra.begin(), extra.end());
    std::vector<int16_t> stored;
    // FITS has no unsigned 16-bit type, so the value is stored less 32768 and BZERO adds it back.
    // Pixel (2, 1) is 14 + 300 + 5 = 319 and is stored as -32449.
    for (int i = 0; i < kSaveN; ++i) stored.push_back(static_cast<int16_t>(7 * (i % kSaveW) + 300 * (i / kSaveW) + 5 - 32768));
    const fs::path dir = folder.empty() ? dir_.path() : dir_ / folder;
    fs::create_directories(dir);
    const std::string path = (dir / name).string();
    WriteBinaryFile(path, FitsHeaderBytes(cards) + testsupport::PadToFitsBlock(testsupport::BigEndianInt16(stored)));
    return path;
  }

  // Saves the image's own pixels, one plane, to path.
  static bool Save(CImgData& image, const std::string& path, bool strip = false,
                   const FITS_SAVE_INFO* info = nullptr) {
    // Null second and third planes make this a two-dimensional file. The size is taken from the
    // image, so it has to be loaded first.
    return image.WriteFITSFile(path, image.GetPixels(), nullptr, nullptr, image.GetWidth(), image.GetHeight(),
                               nullptr, strip, info);
  }

  testsupport::TempDir dir_;
};

// astropy writes the sources and reads the saved copies, so loading and saving are each checked
// against an independent implementation. A loader and a writer that shared the same mistake would
// pass a plain round trip.
TEST_F(ImgDataSave, EveryBitpixLoadsAndSavesBackPixelExact) {
  struct Fixture {
    std::string name;
    int bitpix;
    int width, height;
    std::vector<double> stored;
    json cards;
  };
  std::vector<double> bytes(256), shorts(kSaveN), ints(kSaveN), reals(kSaveN);
  for (int i = 0; i < 256; ++i) bytes[i] = i;
  for (int i = 0; i < kSaveN; ++i) {
    // Starts at the lowest 16-bit value and moves in steps of 6553, wrapping at 65536: index 10
    // gives 32762 and index 11 gives -26221. Both signs and nearly the whole range occur.
    shorts[i] = -32768 + (i * 6553) % 65536;
    ints[i] = (i * 331) % 65536;
    // Spreads the values from 0 at the first pixel to exactly 65535 at the last, the two ends of
    // what a 16-bit pixel can hold.
    reals[i] = 65535.0 * i / (kSaveN - 1);
  }
  reals[kSaveN / 2] = 0;
  // The loaded pixels are integers, so a fraction left in the source could never compare equal.
  for (double& v : reals) v = std::floor(v);
  const std::vector<Fixture> fixtures = {
      {"u8", 8, 16, 16, bytes, json::array()},
      {"i16", 16, kSaveW, kSaveH, shorts, json::array({json::array({"BSCALE", 1.0}), json::array({"BZERO", 32768.0})})},
      {"i32", 32, kSaveW, kSaveH, ints, json::array()},
      {"f32", -32, kSaveW, kSaveH, reals, json::array()},
      {"f64", -64, kSaveW, kSaveH, reals, json::array()},
  };
  json list = json::array();
  for (const Fixture& f : fixtures) {
    // The script is given height before width, in numpy's order.
    list.push_back({{"name", f.name}, {"bitpix", f.bitpix}, {"shape", {f.height, f.width}}, {"values", f.stored},
                    {"cards", f.cards}});
  }
  WriteBinaryFile(dir_ / "list.json", list.dump());
  const platform::ChildResult made =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "fits" / "astropy_fixtures.py",
                                   {"make", (dir_ / "list.json").string(), dir_.str()});
  // The loads below need these files, so there is no point in going on without them.
  ASSERT_TRUE(made.Succeeded()) << made.err << made.error;

  for (const Fixture& f : fixtures) {
    ImageHarness h(f.width, f.height);
    ASSERT_EQ(h.Load((dir_ / (f.name + ".fits")).string()), IMG_LOAD_OK) << f.name;
    const std::vector<uint16_t> loaded = h.Pixels();
    // The astropy values of these fixtures are whole numbers within 0 ... 65535.
    std::vector<double> expected(f.stored);
    // Of the five sources only this one carries an offset, so its stored values differ from the
    // physical ones: -32768 stands for 0. In the others the two are the same.
    if (f.bitpix == 16) {
      for (double& v : expected) v += 32768;
    }
    EXPECT_EQ(AsDoubles(loaded), expected) << f.name;

    const std::string saved = (dir_ / (f.name + "_saved.fit")).string();
    ASSERT_TRUE(Save(h.image(), saved)) << f.name << ": " << h.image().GetSaveError();
    const AstropyView view = ReadWithAstropy(saved);
    ASSERT_TRUE(view.ok) << f.name;
    EXPECT_EQ(view.values, expected) << f.name;
    // The saved copy is 16-bit with the unsigned offset whatever the source was, including 8-bit
    // and floating-point files.
    EXPECT_EQ(view.Card("BITPIX"), 16) << f.name;
    EXPECT_EQ(view.Card("BZERO"), 32768.0) << f.name;
    EXPECT_EQ(view.Card("BSCALE"), 1.0) << f.name;
    ExpectFitsverifyPasses(saved);
  }
}

// Looks at the file's raw bytes, because a reader that undoes the scaling would hide how the
// samples are stored and what fills the last block.
TEST_F(ImgDataSave, SampleBytesAndBlockPadding) {
  const std::vector<std::string> cards = {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"),
                                          FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", "100"),
                                          FitsValueCard("NAXIS2", "100"),
                                          FitsCard("BZERO", "=                  0.0 / no offset in the camera")};
  const std::string source = (dir_ / "flat.fit").string();
  const std::vector<int16_t> stored(10000, 7);
  WriteBinaryFile(source, FitsHeaderBytes(cards) + testsupport::PadToFitsBlock(testsupport::BigEndianInt16(stored)));
  ImageHarness h(100, 100);
  ASSERT_EQ(h.Load(source), IMG_LOAD_OK);
  uint16_t* pixels = h.image().GetPixels();
  // The two ends and the middle of the pixel range. Less 32768 they become -32768, 0 and 32767, in
  // big-endian order 80 00, 00 00 and 7F FF. The fourth pixel keeps its 7, stored as -32761 or 80
  // 07.
  pixels[0] = 0;
  pixels[1] = 32768;
  pixels[2] = 65535;
  const std::string saved = (dir_ / "saved.fit").string();
  ASSERT_TRUE(Save(h.image(), saved)) << h.image().GetSaveError();

  const std::string bytes = ReadBinaryFile(saved);
  // Header cards are 80 bytes long, so the search moves from card to card and cannot hit the
  // letters END inside a value.
  size_t end = 0;
  while (end + 80 <= bytes.size() && bytes.compare(end, 8, "END     ") != 0) end += 80;
  // The header fills whole 2880-byte blocks, so the data begin at the next block boundary after
  // the END card: an END at offset 560 puts them at 2880.
  const size_t header = (end / 2880 + 1) * 2880;
  // 20000 data bytes fill 7 blocks: 160 zero bytes of padding follow.
  ASSERT_EQ(bytes.size(), header + 7 * 2880);
  // The length is given explicitly because the expected bytes contain zeros, which would otherwise
  // end the string early.
  EXPECT_EQ(bytes.substr(header, 8), std::string("\x80\x00\x00\x00\x7F\xFF\x80\x07", 8));
  EXPECT_EQ(bytes.substr(header + 20000), std::string(160, '\0'));
  // The BZERO card is rewritten in place with the new value and without the comment.
  const size_t bzero = bytes.find("BZERO   =");
  ASSERT_LT(bzero, end);
  EXPECT_EQ(bytes.substr(bzero, 80), FitsCard("BZERO", "=   32768.000000000000"));
  EXPECT_EQ(h.image().GetBZero(), 32768.0);
  ExpectFitsverifyPasses(saved);
}

// Extra planes are written one after another behind the image's own pixels, and NAXIS3 counts the
// planes given: three with green and blue, two when the last pointer is null.
TEST_F(ImgDataSave, PlanesBecomeTheThirdAxis) {
  ImageHarness h(kSaveW, kSaveH);
  ASSERT_EQ(h.Load(WriteSource("rgb.fit", {FitsCard("OBJECT", "= 'M42'")})), IMG_LOAD_OK);
  std::vector<uint16_t> green(kSaveN), blue(kSaveN);
  for (int i = 0; i < kSaveN; ++i) {
    green[i] = static_cast<uint16_t>(60000 - i);
    blue[i] = static_cast<uint16_t>(i * 300);
  }
  const struct {
    const uint16_t* plane2;
    const uint16_t* plane3;
    int planes;
  } cases[] = {{green.data(), blue.data(), 3}, {green.data(), nullptr, 2}};
  for (const auto& c : cases) {
    const std::string saved = (dir_ / ("planes" + std::to_string(c.planes) + ".fit")).string();
    ASSERT_TRUE(h.image().WriteFITSFile(saved, h.image().GetPixels(), c.plane2, c.plane3, kSaveW, kSaveH, nullptr, false,
                                        nullptr));
    const AstropyView view = ReadWithAstropy(saved);
    ASSERT_TRUE(view.ok);
    EXPECT_EQ(view.shape, (std::vector<int>{c.planes, kSaveH, kSaveW}));
    EXPECT_EQ(view.Card("NAXIS"), 3);
    EXPECT_EQ(view.Card("NAXIS3"), c.planes);
    // The standard wants the axis cards in sequence, so the new card has to be inserted after
    // NAXIS2 and not appended at the end, behind OBJECT.
    EXPECT_EQ(view.CardIndex("NAXIS3"), view.CardIndex("NAXIS2") + 1);
    std::vector<double> expected = AsDoubles(h.Pixels());
    for (const uint16_t* plane : {c.plane2, c.plane3}) {
      if (plane) expected.insert(expected.end(), plane, plane + kSaveN);
    }
    EXPECT_EQ(view.values, expected);
    ExpectFitsverifyPasses(saved);
  }
}

// The source has three axes but the image holds one plane, so the saved header must drop NAXIS3
// and go back to two axes. Each sample is -30000 + 32768 = 2768; the planes are alike, so the test
// does not tell which one was loaded.
TEST_F(ImgDataSave, OnePlaneOfACubeIsSavedAsAnImage) {
  std::vector<std::string> cards = {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"),
                                    FitsValueCard("NAXIS", "3"),   FitsValueCard("NAXIS1", std::to_string(kSaveW)),
                                    FitsValueCard("NAXIS2", std::to_string(kSaveH)), FitsValueCard("NAXIS3", "3"),
                                    FitsValueCard("BZERO", "32768")};
  const std::string source = (dir_ / "cube.fit").string();
  WriteBinaryFile(source, FitsHeaderBytes(cards) + testsupport::PadToFitsBlock(testsupport::BigEndianInt16(
                                                       std::vector<int16_t>(3 * kSaveN, -30000))));
  ImageHarness h(kSaveW, kSaveH);
  ASSERT_EQ(h.Load(source), IMG_LOAD_OK);
  const std::string saved = (dir_ / "plane.fit").string();
  ASSERT_TRUE(Save(h.image(), saved));
  const AstropyView view = ReadWithAstropy(saved);
  ASSERT_TRUE(view.ok);
  EXPECT_EQ(view.shape, (std::vector<int>{kSaveH, kSaveW}));
  EXPECT_EQ(view.Card("NAXIS3"), nullptr);
  EXPECT_EQ(view.values, std::vector<double>(kSaveN, 2768));
  ExpectFitsverifyPasses(saved);
}

// Three sources meet in the saved header: cards kept from the file, cards removed by the strip
// flag and image state, and cards set from the save information. Where the file already has a
// card, as with EXPTIME 10 and DATE-OBS, the save information wins.
TEST_F(ImgDataSave, HeaderEditsForTheSavedCopy) {
  const std::vector<std::string> extra = {
      FitsCard("OBJECT", "= 'M42'"),         FitsCard("CTYPE1", "= 'RA---TAN-SIP'"),
      FitsValueCard("CRPIX1", "10.5"),       FitsValueCard("CD1_1", "-0.0003"),
      FitsValueCard("A_ORDER", "2"),         FitsValueCard("A_0_2", "1e-6"),
      FitsValueCard("BP_3_0", "1e-9"),       FitsCard("BAYERPAT", "= 'RGGB'"),
      FitsCard("TIME-OBS", "= '01:02:03'"),  FitsCard("DATE-OBS", "= '2020-01-01'"),
      FitsValueCard("EXPTIME", "10"),        FitsCard("CALSTAT", "= 'F'")};
  ImageHarness h(kSaveW, kSaveH);
  ASSERT_EQ(h.Load(WriteSource("m42.fit", extra)), IMG_LOAD_OK);
  CImgData& image = h.image();
  image.SetDebayered(true);
  image.SetCalibrationFlags(true, false, false);

  FITS_SAVE_INFO info;
  // Clears the presence flags and texts, so a group of cards is written only if it is switched on
  // below. The absence of DATE-END relies on this.
  std::memset(&info, 0, sizeof info);
  info.exposurePresent = true;
  info.exposure = 180;
  info.timePresent = true;
  info.obsTime = 1709618827.5;  // 2024-03-05T06:07:07.500
  info.beginPresent = true;
  // 90 seconds before the observation time, half of the 180-second exposure: 06:07:07.5 becomes
  // 06:05:37.5.
  info.beginTime = 1709618737.5;
  info.customPresent = true;
  std::strcpy(info.customKeyword, "TRACKER");
  std::strcpy(info.customValue, "synthetic");
  info.airmassPresent = true;
  std::strcpy(info.airmass, "1.234");
  info.objectPositionPresent = true;
  info.objectX = 12;
  info.objectY = -3;
  info.stackPresent = true;
  info.subFrames = 25;

  const std::string saved = (dir_ / "edited.fit").string();
  ASSERT_TRUE(Save(image, saved, true, &info)) << image.GetSaveError();
  const AstropyView view = ReadWithAstropy(saved);
  ASSERT_TRUE(view.ok);
  for (const char* gone : {"CTYPE1", "CRPIX1", "CD1_1", "A_ORDER", "A_0_2", "BP_3_0", "BAYERPAT", "TIME-OBS"}) {
    EXPECT_EQ(view.Card(gone), nullptr) << gone;
  }
  EXPECT_EQ(view.Card("OBJECT"), "M42");
  EXPECT_EQ(view.Card("EXPTIME"), 180.0);
  EXPECT_EQ(view.Card("EXPOSURE"), 180.0);
  EXPECT_EQ(view.Card("DATE-OBS"), "2024-03-05T06:07:07.500");
  EXPECT_EQ(view.Card("GPS_SUTC"), "2024-03-05T06:07:07.500");
  EXPECT_EQ(view.Card("DATE-BEG"), "2024-03-05T06:05:37.500");
  EXPECT_EQ(view.Card("UT-BEG"), "06:05:37.500");
  EXPECT_EQ(view.Card("TRACKER"), "synthetic");
  EXPECT_EQ(view.Card("AIRMASS"), "1.234");
  EXPECT_EQ(view.Card("OBJPOSX"), 12);
  EXPECT_EQ(view.Card("OBJPOSY"), -3);
  EXPECT_EQ(view.Card("STACK"), "T");
  EXPECT_EQ(view.Card("SUBFRMS"), 25);
  EXPECT_EQ(view.Card("DATE-END"), nullptr);
  // The file already said F and the image adds its bias step, giving BF in the fixed order B, D,
  // F.
  EXPECT_EQ(view.Card("CALSTAT"), "BF");
  ExpectFitsverifyPasses(saved);
  // The image's own header is untouched.
  EXPECT_NE(image.GetHeader()->FindCard("CTYPE1"), nullptr);
  EXPECT_NE(image.GetHeader()->FindCard("TIME-OBS"), nullptr);
}

// Letters from the header and from the applied steps are merged without regard to case and written
// in the order B, D, F. An image that was not calibrated leaves the card as it was.
TEST(ImgDataCalStat, MergesHeaderLettersWithTheAppliedSteps) {
  const struct {
    bool calibrated;
    bool bias, dark, flat;
    const char* header;  // null: no CALSTAT card
    const char* expected;
  } cases[] = {
      {true, true, false, false, "F", "BF"},   {true, false, true, true, nullptr, "DF"},
      {true, false, false, false, "bdf", "BDF"}, {false, true, true, true, "F", "F"},
  };
  for (const auto& c : cases) {
    CImgData image;
    // In the last row the three flags are never handed over, so they have no influence on the
    // result.
    if (c.calibrated) image.SetCalibrationFlags(c.bias, c.dark, c.flat);
    CFITSHeader header;
    if (c.header) header.SetString("CALSTAT", c.header);
    image.UpdateCalStat(&header);
    std::string value;
    // The card text is parsed before comparing, and a missing card counts as an empty string.
    EXPECT_EQ(header.GetText("CALSTAT", &value) ? ParseFITSValue(value) : "", c.expected) << c.header;
  }
}

// Without an output folder the file goes beside its source and takes the prefix; with one, the
// prefix is left out of the name. A kept FITS extension stays as spelled, while another kept
// extension gets .fit added, as in m42.cr2.fit. The suffix goes in front of the final FITS
// extension.
TEST(ImgDataNames, OutputFileNames) {
  const struct {
    const char* source;
    const char* outputDir;
    const char* prefix;
    bool keepExtension;
    const char* suffix;
    const char* expected;
  } cases[] = {
      {"/data/n1/m42.fts", "", "s_", true, "", "/data/n1/s_m42.fts"},
      {"/data/n1/m42.fts", "/data/n1_a", "a_", true, "", "/data/n1_a/m42.fts"},
      {"/data/n1/m42.cr2", "/data/n1_a", "a_", true, "", "/data/n1_a/m42.cr2.fit"},
      {"/data/n1/m42.fts", "/data/n1_a", "", false, "", "/data/n1_a/m42.fit"},
      {"/data/n1/m42.cr2", "/data/n1_a", "", false, "", "/data/n1_a/m42.fit"},
      {"/data/n1/m42.FITS", "/data/n1_d", "", true, "_r", "/data/n1_d/m42_r.FITS"},
      {"/data/n1/m42.cr2", "", "t_", false, "_g", "/data/n1/t_m42_g.fit"},
      {"/data/n1/m42.cr2", "/data/n1_d", "", true, "_g", "/data/n1_d/m42.cr2_g.fit"},
  };
  for (const auto& c : cases) {
    CImgData image;
    image.SetPath(c.source);
    image.SetOutputDir(c.outputDir);
    EXPECT_EQ(image.BuildSavePath(c.prefix, c.keepExtension, c.suffix), c.expected) << c.source << " " << c.suffix;
  }
}

// The first argument marks the first image of a run, which clears what the previous run left.
// Later images pass false and must keep the files already written.
TEST_F(ImgDataSave, OutputFolderIsEmptiedByTheFirstImageOnly) {
  ImageHarness h(kSaveW, kSaveH);
  ASSERT_EQ(h.Load(WriteSource("m42_001.fit", {}, "night1")), IMG_LOAD_OK);
  CImgData& image = h.image();
  const fs::path out = dir_ / "night1_a";
  fs::create_directory(out);
  WriteBinaryFile(out / kOutputDirMarker, "");  // the previous run made it
  WriteBinaryFile(out / "old_run.fit", "an image of the previous run");
  image.SetOutputDir(out.string());

  // Saving has not been enabled yet, so the call returns false without an error text, and it must
  // do so before it touches the folder.
  EXPECT_FALSE(
      image.SaveToOutputDir(true, nullptr, nullptr, nullptr, kSaveW, kSaveH, "a_", false, false, nullptr, false, ""));
  EXPECT_TRUE(image.GetSaveError().empty()) << "not enabled is no error";
  EXPECT_TRUE(fs::exists(out / "old_run.fit"));

  image.SetSaveEnabled(true);
  ASSERT_TRUE(image.SaveToOutputDir(true, nullptr, nullptr, nullptr, kSaveW, kSaveH, "a_", false, false, nullptr, false, ""))
      << image.GetSaveError();
  EXPECT_FALSE(fs::exists(out / "old_run.fit"));
  EXPECT_TRUE(fs::exists(out / "m42_001.fit"));
  // Stands for the result of another image in the same run; the next call must leave it in place.
  WriteBinaryFile(out / "m42_002.fit", "written by the second image");
  ASSERT_TRUE(
      image.SaveToOutputDir(false, nullptr, nullptr, nullptr, kSaveW, kSaveH, "a_", false, false, nullptr, false, "_x"));
  EXPECT_TRUE(fs::exists(out / "m42_002.fit"));
  EXPECT_TRUE(fs::exists(out / "m42_001_x.fit"));
}

// Emptying the output folder would delete the source images if it were the input folder, so the
// save must refuse before removing or writing anything. Both the loaded file and its neighbour are
// checked.
TEST_F(ImgDataSave, InputFolderIsNeverAnOutputFolder) {
  ImageHarness h(kSaveW, kSaveH);
  const std::string source = WriteSource("m42_001.fit", {}, "night1");
  WriteBinaryFile(dir_ / "night1" / "m42_002.fit", "another source image");
  ASSERT_EQ(h.Load(source), IMG_LOAD_OK);
  const std::string before = ReadBinaryFile(source);
  CImgData& image = h.image();
  image.SetOutputDir((dir_ / "night1").string());
  EXPECT_FALSE(image.SaveToOutputDir(true, nullptr, nullptr, nullptr, kSaveW, kSaveH, "", true, false, nullptr, false, ""));
  // The text is checked as well, because a plain false is also what a save that is not enabled
  // returns.
  EXPECT_NE(image.GetSaveError().find("is the input folder"), std::string::npos) << image.GetSaveError();
  EXPECT_EQ(ReadBinaryFile(source), before);
  EXPECT_TRUE(fs::exists(dir_ / "night1" / "m42_002.fit"));
}

TEST_F(ImgDataSave, WriteFailuresReachTheCaller) {
  ImageHarness h(kSaveW, kSaveH);
  ASSERT_EQ(h.Load(WriteSource("m42.fit")), IMG_LOAD_OK);
  CImgData& image = h.image();
  // The parent folder does not exist and must not be created: the save fails with an error text,
  // and the count of entries at the end would reveal a new folder.
  EXPECT_FALSE(Save(image, (dir_ / "missing" / "m42.fit").string()));
  EXPECT_FALSE(image.GetSaveError().empty());

  // A file-size limit below the file's size makes the data writes come up short.
  const std::string target = (dir_ / "limited.fit").string();
  // An existing file under the target name shows whether a failed save leaves the old contents
  // alone instead of truncating them first.
  WriteBinaryFile(target, "previous contents");
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct sigaction ignore {}, previous {};
  // Exceeding the file-size limit raises SIGXFSZ, whose default action ends the process. Ignored,
  // it lets the write fail with an error that the code can report.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit limited = old;
  // One header block and one data block already make 5760 bytes, so 4000 cannot hold the file.
  // Only the soft limit is lowered, because an unprivileged process could not raise a lowered hard
  // limit again.
  limited.rlim_cur = 4000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The result is kept and checked later, so that no assertion can leave the test while the limit
  // is in force for the whole process.
  const bool written = Save(image, target);
  // The limit is lifted before the signal handler is put back; in the other order an oversized
  // write in between could end the process.
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_FALSE(written);
  EXPECT_FALSE(image.GetSaveError().empty());
  EXPECT_EQ(ReadBinaryFile(target), "previous contents");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.path())) ++files;
  EXPECT_EQ(files, 2) << "the source and the previous file; no temporary file is left";
}

class ImgDataRunSave : public ImgDataSave {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    SetProcessArguments({"norvex"});
  }
  void TearDown() override {
    // Handles what the test left queued on the main loop, so that it does not carry over into a
    // following test.
    platform::DefaultPlainLoop().ProcessPending();
    SetProcessArguments(std::vector<std::string>{});
  }
  testsupport::ScopedAppData appData_;
};

TEST_F(ImgDataRunSave, SavesWithProgressUntilAnAbort) {
  CAppCore core;
  testsupport::ScopedComputeHost host(GPU_BACKEND_NONE, 0);  // after the controller, which installs its own
  // Declared after the controller and the compute host, so it is destroyed before both. The image
  // is given a pointer to the controller below.
  ImageHarness h(kSaveW, kSaveH);
  ASSERT_EQ(h.Load(WriteSource("m42.fts")), IMG_LOAD_OK);
  CImgData& image = h.image();
  image.SetContext(&core);
  image.SetSaveEnabled(true);
  image.SetSavePrefix("c_");
  image.SetKeepExtension(true);
  std::vector<uint16_t> scratch(kSaveN);
  // The image index counts from 0 while the progress text counts from 1, so index 1 of 3 is shown
  // as 2/3. With no output folder set, the file lands beside its source with the prefix c_.
  ASSERT_TRUE(image.SaveAsFITS(1, 3, kSaveW, kSaveH, scratch.data(), false)) << image.GetSaveError();
  EXPECT_TRUE(fs::exists(dir_ / "c_m42.fts"));
  EXPECT_EQ(host.ProgressTexts(), std::vector<std::string>{"Saving image (2/3)"});

  // Removed so that its absence after the second call proves that the aborted save wrote nothing.
  fs::remove(dir_ / "c_m42.fts");
  // The abort is requested before the call, which must then return false without creating the
  // file.
  core.RequestAbort();
  EXPECT_FALSE(image.SaveAsFITS(2, 3, kSaveW, kSaveH, scratch.data(), false));
  EXPECT_FALSE(fs::exists(dir_ / "c_m42.fts"));
}

}  // namespace
