// Loading an image object from hand-made FITS files: result codes, header values, the 16-bit
// header, preset windows, plate-solution kinds, time stamps, pier side, checksum and the dataset
// image.
#include "image/img_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/observatory_list.h"
#include "image/filter_band_source.h"
#include "image/image_context.h"
#include "platform/main_thread.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using testsupport::FitsCard;
using testsupport::FitsHeaderBytes;
using testsupport::FitsValueCard;
using testsupport::ImageHarness;

constexpr int kImgW = 8, kImgH = 6;

// The order matters to callers: BITPIX is at index 1, where one test erases it and another inserts
// a card in front of it.
std::vector<std::string> BaseCards(int bitpix = 16, int width = kImgW, int height = kImgH) {
  return {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", std::to_string(bitpix)), FitsValueCard("NAXIS", "2"),
          FitsValueCard("NAXIS1", std::to_string(width)), FitsValueCard("NAXIS2", std::to_string(height))};
}

// Stored values v - 32768 of the pixels v = 1000 + 10 x + 100 y.
std::vector<int16_t> PixelRamp(int width = kImgW, int height = kImgH) {
  // Goes row by row with x running fastest. The first pixel, 1000, is stored as -31768, and the
  // last of the default size, 1570, as -31198.
  std::vector<int16_t> v;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) v.push_back(static_cast<int16_t>(1000 + 10 * x + 100 * y - 32768));
  }
  return v;
}

// The pixel expected after loading, once BZERO has been added back. The formula must stay the same
// as in PixelRamp().
uint16_t RampPixel(int x, int y) { return static_cast<uint16_t>(1000 + 10 * x + 100 * y); }

class ImgDataLoad : public ::testing::Test {
 protected:
  // Writes a FITS file of the cards (BZERO 32768 added) and the ramp data; returns its path.
  std::string Write(const std::string& name, std::vector<std::string> cards, bool withData = true) {
    // `cards` is a copy, so the caller's list does not gain the BZERO card.
    cards.push_back(FitsValueCard("BZERO", "32768"));
    std::string bytes = FitsHeaderBytes(cards);
    // The data are the 8 x 6 ramp in 16 bits whatever the cards say. Cards with another BITPIX or
    // size therefore describe data that the file does not hold.
    if (withData) bytes += testsupport::PadToFitsBlock(testsupport::BigEndianInt16(PixelRamp()));
    const std::string path = (dir_ / name).string();
    testsupport::WriteBinaryFile(path, bytes);
    return path;
  }

  testsupport::TempDir dir_;
};

TEST_F(ImgDataLoad, ResultCodes) {
  std::vector<std::string> noBitpix = BaseCards();
  noBitpix.erase(noBitpix.begin() + 1);
  const std::string good = Write("good.fit", BaseCards());
  const std::string shortData = (dir_ / "short.fit").string();
  // Keeps the one header block of 2880 bytes and 40 bytes of data, which is 20 of the 48 pixels.
  testsupport::WriteBinaryFile(shortData, testsupport::ReadBinaryFile(good).substr(0, 2880 + 40));

  const struct {
    const char* what;
    std::string path;
    int slot;
    int expected;
  } cases[] = {
      {"missing file", (dir_ / "none.fit").string(), 0, IMG_LOAD_HEADER_UNREADABLE},
      {"BITPIX 64", Write("b64.fit", BaseCards(64)), 0, IMG_LOAD_UNSUPPORTED_BITPIX},
      {"BITPIX 0", Write("b0.fit", BaseCards(0)), 0, IMG_LOAD_UNSUPPORTED_BITPIX},
      {"no BITPIX", Write("nob.fit", noBitpix), 0, IMG_LOAD_UNSUPPORTED_BITPIX},
      {"data cut short", shortData, 0, IMG_LOAD_PIXELS_UNREADABLE},
      {"slot beyond the buffer", good, 1, IMG_LOAD_PIXELS_UNREADABLE},
      {"negative slot", good, -1, IMG_LOAD_PIXELS_UNREADABLE},
      {"readable", good, 0, IMG_LOAD_OK},
  };
  for (const auto& c : cases) {
    // A new harness with a single plane for each case: slot 0 is the only valid one, and nothing
    // is left over from the previous load.
    ImageHarness h(kImgW, kImgH, 1);
    EXPECT_EQ(h.Load(c.path, c.slot), c.expected) << c.what;
  }
  // An image with no buffer attached has nowhere to put the pixels, so even the readable file
  // fails, with the same code as a bad slot.
  CImgData unattached;
  EXPECT_EQ(unattached.Load(good, 0, false, false), IMG_LOAD_PIXELS_UNREADABLE);
}

TEST_F(ImgDataLoad, HeaderValuesAndPixels) {
  std::vector<std::string> cards = BaseCards();
  cards.push_back(FitsCard("DATE-OBS", "= '2024-03-05T06:07:08.25'"));
  cards.push_back(FitsValueCard("EXPOSURE", "30.5"));
  cards.push_back(FitsValueCard("SET-TEMP", "-10.0"));
  cards.push_back(FitsCard("FILTER", "= 'R       '"));
  ImageHarness h(kImgW, kImgH);
  ASSERT_EQ(h.Load(Write("m42.fit", cards)), IMG_LOAD_OK);
  const CImgData& img = h.image();
  EXPECT_EQ(img.GetWidth(), kImgW);
  EXPECT_EQ(img.GetHeight(), kImgH);
  // Seconds since 1970 in UTC, with the fraction of the DATE-OBS text kept.
  EXPECT_DOUBLE_EQ(img.GetObsTime(), 1709618828.25);
  EXPECT_DOUBLE_EQ(img.GetExposure(), 30.5);
  EXPECT_DOUBLE_EQ(img.GetCCDTemperature(), -10.0);
  EXPECT_DOUBLE_EQ(img.GetBZero(), 32768.0);
  EXPECT_DOUBLE_EQ(img.GetBScale(), 1.0);
  // The file names a filter, but no test source is installed here, so the text R translates to no
  // band and both values are -1.
  EXPECT_EQ(img.GetFilterBand(), -1);
  EXPECT_EQ(img.GetCatalogBand(), -1);
  const FITS_DATE_PARTS d = img.GetDateParts();
  // Packs the parts into one number: 2024 * 10000 + 3 * 100 + 5. The time below works alike,
  // 06:07:08 becoming 60708.
  EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 20240305);
  EXPECT_EQ(d.hour * 10000 + d.minute * 100 + d.second, 60708);
  int x0, x1, y0, y1;
  // The margin of 30 pixels is not clamped to the image. For a width of 8, x1 is -22 and lies left
  // of x0, so the range is empty.
  img.GetSearchRegion(&x0, &x1, &y0, &y1);
  EXPECT_EQ(x0, 30);
  EXPECT_EQ(x1, kImgW - 30);
  EXPECT_EQ(y0, 30);
  EXPECT_EQ(y1, kImgH - 30);
  const std::vector<uint16_t> pixels = h.Pixels();
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kImgW * kImgH));
  // The first and last pixels, 1000 and 1570, show that BZERO was added and that the plane is
  // complete.
  EXPECT_EQ(pixels[0], RampPixel(0, 0));
  EXPECT_EQ(pixels[kImgW * kImgH - 1], RampPixel(kImgW - 1, kImgH - 1));
}

TEST_F(ImgDataLoad, HeaderDescribesSixteenBitsAfterLoading) {
  // Loading converts the pixels to 16 bits, so the header kept in memory must stop saying -32;
  // otherwise it would no longer describe them.
  std::vector<std::string> cards = BaseCards(-32);
  // Pushes BITPIX to index 2 in the file. After loading it must be at index 1 again, right after
  // SIMPLE.
  cards.insert(cards.begin() + 1, FitsCard("COMMENT", "a card before BITPIX"));
  // Built by hand because Write() adds a BZERO card and can only append 16-bit data.
  std::string bytes = FitsHeaderBytes(cards);
  bytes += testsupport::PadToFitsBlock(testsupport::BigEndianFloat32(std::vector<float>(kImgW * kImgH, 1234.0f)));
  const std::string path = (dir_ / "float.fits").string();
  testsupport::WriteBinaryFile(path, bytes);
  ImageHarness h(kImgW, kImgH);
  ASSERT_EQ(h.Load(path), IMG_LOAD_OK);
  const auto& header = *h.image().GetHeader();
  ASSERT_GE(header.GetCards().size(), 3u);
  // Stored keywords are padded with blanks to eight characters, so direct comparisons need the
  // padding, while GetInt() takes the bare name.
  EXPECT_EQ(header.GetCards()[1].keyword, "BITPIX  ");
  int bitpix = 0;
  EXPECT_TRUE(header.GetInt("BITPIX", &bitpix));
  EXPECT_EQ(bitpix, 16);
  EXPECT_EQ(h.image().GetBitPix(), 16);
  int count = 0;
  // Each match adds 1. A total of 1 shows that the old card was replaced and not kept beside the
  // new one.
  for (const auto& card : header.GetCards()) count += card.keyword == "BITPIX  ";
  EXPECT_EQ(count, 1);
  EXPECT_EQ(h.Pixels()[5], 1234);
}

TEST_F(ImgDataLoad, PresetSizeKeepsTheCentredWindow) {
  ImageHarness h(4, 2);
  // Has to come before Load, which cuts the window while reading; the buffer has room for 4 x 2
  // pixels and not for the full 8 x 6.
  h.image().SetPresetSize(4, 2);
  ASSERT_EQ(h.Load(Write("m42.fit", BaseCards())), IMG_LOAD_OK);
  EXPECT_EQ(h.image().GetWidth(), 4);
  EXPECT_EQ(h.image().GetHeight(), 2);
  // The window starts at x = (8 - 4) / 2 = 2 and y = (6 - 2) / 2 = 2, so the values run from 1220
  // at (2, 2) to 1350 at (5, 3).
  const std::vector<uint16_t> expected = {RampPixel(2, 2), RampPixel(3, 2), RampPixel(4, 2), RampPixel(5, 2),
                                          RampPixel(2, 3), RampPixel(3, 3), RampPixel(4, 3), RampPixel(5, 3)};
  EXPECT_EQ(h.Pixels(), expected);
}

std::vector<std::string> ValueCards(const std::vector<std::pair<std::string, double>>& values) {
  std::vector<std::string> cards;
  for (const auto& [keyword, value] : values) {
    char text[32];
    // Writes small terms with an exponent, for example 2e-9 as 2e-09, so the header reader has to
    // accept that form too.
    std::snprintf(text, sizeof text, "%.10g", value);
    cards.push_back(FitsValueCard(keyword, text));
  }
  return cards;
}

TEST_F(ImgDataLoad, PlateSolutionKinds) {
  const auto linear = ValueCards({{"CRPIX1", 4.5}, {"CRPIX2", 3.5}, {"CRVAL1", 83.8}, {"CRVAL2", -5.4},
                                  {"CD1_1", -3e-4}, {"CD1_2", 1e-5}, {"CD2_1", 1e-5}, {"CD2_2", 3e-4}});
  std::vector<std::pair<std::string, double>> second, third;
  // Gives 4 x 3 = 12 second-order and 4 x 4 = 16 third-order cards. The two orders have different
  // values, so a term that lands in the wrong place shows up.
  for (const char* poly : {"A", "B", "AP", "BP"}) {
    for (const char* term : {"0_2", "1_1", "2_0"}) second.push_back({std::string(poly) + "_" + term, 1e-6});
    for (const char* term : {"1_2", "2_1", "3_0", "0_3"}) third.push_back({std::string(poly) + "_" + term, 2e-9});
  }
  const auto secondCards = ValueCards(second);
  const auto thirdCards = ValueCards(third);
  // Joins the base cards with the given lists. It takes pointers to avoid copying the lists, which
  // must stay alive until the call returns.
  const auto withCards = [&](std::initializer_list<const std::vector<std::string>*> parts) {
    std::vector<std::string> cards = BaseCards();
    for (const auto* part : parts) cards.insert(cards.end(), part->begin(), part->end());
    return cards;
  };
  const std::vector<std::string> apLinearTerm = {FitsValueCard("AP_0_1", "0.125")};
  const std::string linearOnly = Write("linear.fit", withCards({&linear}));
  const std::string secondOnly = Write("second.fit", withCards({&linear, &secondCards, &apLinearTerm}));
  const std::string full = Write("third.fit", withCards({&linear, &secondCards, &thirdCards}));
  // A single CRPIX1 does not make a solution: the file still loads, but without a WCS.
  const std::vector<std::string> crpix1 = {FitsValueCard("CRPIX1", "4.5")};
  const std::string crpixOnly = Write("crpix.fit", withCards({&crpix1}));
  const struct {
    std::string path;
    bool allowLinear, allowSecond;
    bool has;
    int kind;
  } cases[] = {
      // Every order is taken whatever the allowances say.
      {linearOnly, false, false, true, WCS_KIND_LINEAR}, {linearOnly, true, false, true, WCS_KIND_LINEAR},
      {secondOnly, false, false, true, WCS_KIND_SIP2},   {secondOnly, false, true, true, WCS_KIND_SIP2},
      {full, false, false, true, WCS_KIND_SIP3},         {crpixOnly, true, true, false, WCS_KIND_NONE},
  };
  for (const auto& c : cases) {
    ImageHarness h(kImgW, kImgH);
    ASSERT_EQ(h.Load(c.path, 0, c.allowLinear, c.allowSecond), IMG_LOAD_OK) << c.path;
    EXPECT_EQ(h.image().HasWCS(), c.has) << c.path << " " << c.allowLinear << c.allowSecond;
    EXPECT_EQ(h.image().GetWCS()->kind, c.kind) << c.path << " " << c.allowLinear << c.allowSecond;
  }

  // The optional first-order term is taken; a solution read later keeps nothing of an earlier one.
  ImageHarness h(kImgW, kImgH);
  // Loads the third-order file first, so that its cubic terms are in the object when the
  // second-order file follows.
  ASSERT_EQ(h.Load(full), IMG_LOAD_OK);
  EXPECT_DOUBLE_EQ(h.image().GetWCS()->A[9], 2e-9);  // A_3_0
  ASSERT_EQ(h.Load(secondOnly, 0, false, true), IMG_LOAD_OK);
  const WCS_SOLUTION& w = *h.image().GetWCS();
  EXPECT_EQ(w.kind, WCS_KIND_SIP2);
  EXPECT_DOUBLE_EQ(w.AP[1], 0.125);  // AP_0_1
  EXPECT_DOUBLE_EQ(w.A[7], 1e-6);    // A_2_0
  // Held 2e-9 after the first load. If it stayed, the second-order solution would still carry a
  // cubic term.
  EXPECT_EQ(w.A[9], 0.0);
  EXPECT_DOUBLE_EQ(w.CRVAL1, 83.8);
  // The first row of the inverse times the first column of the CD matrix is the top left element
  // of the identity matrix.
  EXPECT_DOUBLE_EQ(w.invCD[0] * w.CD1_1 + w.invCD[1] * w.CD2_1, 1.0);
}

TEST_F(ImgDataLoad, SetObsTimeRewritesOnlyExistingDateCards) {
  std::vector<std::string> cards = BaseCards();
  cards.push_back(FitsCard("DATE-OBS", "= '2020-01-01'"));
  cards.push_back(FitsCard("TIME-OBS", "= '00:00:00'"));
  ImageHarness h(kImgW, kImgH);
  ASSERT_EQ(h.Load(Write("m42.fit", cards)), IMG_LOAD_OK);
  // DATE-OBS held only a date and now takes date and time together, with one decimal. The separate
  // TIME-OBS card is removed, and GPS_SUTC, which the file did not have, is not added.
  h.image().SetObsTime(1709618828.34);
  const CFITSHeader& header = *h.image().GetHeader();
  std::string dateObs;
  ASSERT_TRUE(header.GetText("DATE-OBS", &dateObs));
  EXPECT_EQ(ParseFITSValue(dateObs), "2024-03-05T06:07:08.3");
  EXPECT_EQ(header.FindCard("TIME-OBS"), nullptr);
  EXPECT_EQ(header.FindCard("GPS_SUTC"), nullptr);
  // The object keeps the full .34, while the header text is cut to .3.
  EXPECT_DOUBLE_EQ(h.image().GetObsTime(), 1709618828.34);
  // The date parts stay as they were read from the file; SetObsTime does not update them.
  EXPECT_EQ(h.image().GetDateParts().year, 2020);
}

TEST_F(ImgDataLoad, PierSide) {
  // Letter case, padding blanks and a trailing comment do not matter. An unknown word is treated
  // like a missing card.
  const struct {
    const char* card;  // empty: no PIERSIDE card
    bool found;
    int side;
  } cases[] = {{"= 'west'", true, IMG_PIER_WEST},
               {"= 'EAST    ' / after the flip", true, IMG_PIER_EAST},
               {"= 'north'", false, 0},
               {"", false, 0}};
  for (const auto& c : cases) {
    std::vector<std::string> cards = BaseCards();
    if (*c.card) cards.push_back(FitsCard("PIERSIDE", c.card));
    ImageHarness h(kImgW, kImgH);
    ASSERT_EQ(h.Load(Write("m42.fit", cards)), IMG_LOAD_OK);
    // Starts at -1 to show that the output is also set, to 0, when no side is found.
    int side = -1;
    EXPECT_EQ(h.image().GetPierSide(&side), c.found) << c.card;
    EXPECT_EQ(side, c.side) << c.card;
  }
}

// Maps the filter text "R" to catalogue band 3 and filter band 102.
class OneFilterSource : public DefaultFilterBandSource {
 public:
  // Compares exactly, so "r" or "R " would not match. Whatever does not match gets the default
  // bands, seen as -1 and -1 by the test below.
  FILTER_BANDS TranslateToBand(const std::string& value) const override {
    return value == "R" ? FILTER_BANDS{3, 102} : FILTER_BANDS{};
  }
};

TEST_F(ImgDataLoad, FilterBandsComeFromTheInstalledSource) {
  OneFilterSource source;
  SetFilterBandSource(&source);
  // 'R ' matches only because its trailing blank is removed before the source is asked. FILTERS is
  // read as well as FILTER, and the lower-case r shows that the letter case is not changed on the
  // way.
  const struct {
    const char* keyword;
    const char* value;
    int catalog, filter;
  } cases[] = {{"FILTER", "= 'R '", 3, 102}, {"FILTERS", "= 'R'", 3, 102}, {"FILTER", "= 'r'", -1, -1}};
  for (const auto& c : cases) {
    std::vector<std::string> cards = BaseCards();
    cards.push_back(FitsCard(c.keyword, c.value));
    ImageHarness h(kImgW, kImgH);
    ASSERT_EQ(h.Load(Write("m42.fit", cards)), IMG_LOAD_OK);
    EXPECT_EQ(h.image().GetCatalogBand(), c.catalog) << c.keyword << c.value;
    EXPECT_EQ(h.image().GetFilterBand(), c.filter) << c.keyword << c.value;
  }
  // `source` is a local object, so the installed pointer is taken away while the object still
  // exists. Other tests also count on finding no special source.
  SetFilterBandSource(nullptr);
}

// A context of fixed answers standing for the program that loaded the image.
class FixedImageContext : public ImageContext {
 public:
  MID_EXPOSURE_RULE GetMidExposureRule() const override { return rule; }
  OBSERVATORY_INFO GetObservatoryCopy(bool* defined) const override {
    // Callers may pass null when they do not need to know whether an observatory is defined.
    if (defined) *defined = false;
    OBSERVATORY_INFO info;
    InitObservatoryInfo(info);
    return info;
  }
  bool IsAbortRequested() const override { return false; }
  int GetComputePassOption() const override { return 1; }
  bool AreLowerOrderSolutionsAccepted() const override { return false; }
  CImgData* GetImage(int) const override { return nullptr; }
  int GetImageCount() const override { return 0; }
  // Public so that a test can change the rule between calls; the image asks for it again each time
  // it works out the mid-exposure time.
  MID_EXPOSURE_RULE rule;
};

TEST(ImgData, MidExposureTimeFollowsTheContextsRule) {
  CImgData image;
  image.SetTimeStamp(1000, 60);
  EXPECT_EQ(image.GetMidExposureTime(), 1000);  // without a context: the stamp as written
  FixedImageContext context;
  image.SetContext(&context);
  struct Case {
    int reference;  // what the stamp marks: 0 beginning, 1 middle, 2 end
    bool offset;
    double expected;
  };
  // Half of the 60 s exposure is added to a stamp of the beginning and taken off a stamp of the
  // end: 1000 + 30 and 1000 - 30. The last case adds the offset as well: 1030 + 2.5.
  const Case cases[] = {{0, false, 1030}, {1, false, 1000}, {2, false, 970}, {0, true, 1032.5}};
  for (const Case& c : cases) {
    context.rule.time_reference = c.reference;
    context.rule.enable_date_obs_offset = c.offset;
    // Set even where the offset is disabled, so those cases show that the flag decides and not the
    // value.
    context.rule.date_obs_offset = 2.5;
    EXPECT_DOUBLE_EQ(image.GetMidExposureTime(), c.expected) << c.reference << " " << c.offset;
  }
  // The mid-exposure time is worked out on each call; the stored stamp and exposure do not change.
  EXPECT_EQ(image.GetObsTime(), 1000);
  EXPECT_EQ(image.GetExposure(), 60);
}

TEST(ImgData, PixelChecksumIsCrc32COfTheLittleEndianPlane) {
  // crcmod's "crc-32c" of struct.pack('<4H', 0, 1, 32768, 65535).
  uint16_t pixels[4] = {0, 1, 32768, 65535};
  CImgData image;
  // With no size and no pixels the result is 0.
  EXPECT_EQ(image.ComputePixelChecksum(), 0u);
  image.SetSize(2, 2);
  // The bytes covered are 00 00 01 00 00 80 FF FF. With the bytes of each pixel swapped, 1 and
  // 32768 would read 00 01 and 80 00 and change the result.
  image.SetPixels(pixels);
  EXPECT_EQ(image.ComputePixelChecksum(), 0xE6A1D902u);
}

// Adds what a CAppCore needs to the file helpers: a marked main thread, process arguments and
// application data of its own. The tests create the core in their body, so after SetUp() has run.
class ImgDataWithController : public ImgDataLoad {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    SetProcessArguments({"norvex"});
  }
  void TearDown() override {
    // Runs after the locals of the test body, the core among them, are gone, but while appData_
    // and dir_ still exist, so work left in the queue is finished before the next test starts.
    platform::DefaultPlainLoop().ProcessPending();
    SetProcessArguments(std::vector<std::string>{});
  }
  testsupport::ScopedAppData appData_;
};

TEST_F(ImgDataWithController, DatasetImageListsTheLoadedImages) {
  CAppCore core;
  ImageHarness h(kImgW, kImgH, 3);
  // `images` owns the objects and `list` holds plain pointers to them in the same order. The
  // objects are on the heap, so the pointers stay valid when the vector grows.
  std::vector<std::unique_ptr<CImgData>> images;
  std::vector<CImgData*> list;
  for (int i = 0; i < 3; ++i) {
    std::vector<std::string> cards = BaseCards();
    // i is the last digit of the seconds, so the start times are one second apart. This works for
    // i below 10.
    cards.push_back(FitsCard("DATE-OBS", "= '2024-03-05T06:07:0" + std::to_string(i) + "'"));
    cards.push_back(FitsValueCard("EXPTIME", std::to_string(10 + i)));
    auto image = std::make_unique<CImgData>();
    image->AttachBuffer(&h.context());
    image->SetContext(&core);
    // Slot i puts each image into its own plane of the shared buffer, 48 pixels after the one
    // before.
    ASSERT_EQ(image->Load(Write("f" + std::to_string(i) + ".fit", cards), i, false, false), IMG_LOAD_OK);
    image->SetEphemerisXY(1.5 * i, 2.5 * i);
    // The pointer must be taken before the next line moves `image` and leaves it null.
    list.push_back(image.get());
    images.push_back(std::move(image));
  }
  // CreateDatasetImage is given the reference alone, which is tied to the other two images through
  // its context, so the core must have the list first.
  core.SetImages(list);
  CImgData& reference = *images[0];
  // Allocates three entries and fills none, so the times and positions checked below have to come
  // from the images themselves.
  reference.AllocFrameTable(3);
  reference.SetThreshold(900);
  reference.SetSensitivity(70);

  const std::unique_ptr<CImgData> dataset = CImgData::CreateDatasetImage(reference);
  EXPECT_EQ(dataset->GetWidth(), kImgW);
  EXPECT_EQ(dataset->GetThreshold(), 900);
  EXPECT_EQ(dataset->GetSensitivity(), 70);
  // The dataset image has no plane of its own. Its entries point into the shared buffer, which
  // must therefore outlive it.
  EXPECT_EQ(dataset->GetPixels(), nullptr);
  EXPECT_EQ(dataset->GetGlobalBuffer(), &h.context());
  EXPECT_DOUBLE_EQ(dataset->GetObsTime(), 1709618820.0);
  ASSERT_EQ(dataset->GetFrameCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const IMG_FRAME_ENTRY& e = dataset->GetFrameTable()[i];
    EXPECT_EQ(e.pPixels, h.context().GetHostBuffer() + i * kImgW * kImgH) << i;
    EXPECT_DOUBLE_EQ(e.startTime, 1709618820.0 + i) << i;
    EXPECT_DOUBLE_EQ(e.exposure, 10 + i) << i;
    EXPECT_DOUBLE_EQ(e.x, 1.5 * i) << i;
    EXPECT_DOUBLE_EQ(e.y, 2.5 * i) << i;
  }
  // The core was declared before the images and is destroyed after them, so its list is emptied
  // while its pointers are still good.
  core.SetImages({});
}

TEST_F(ImgDataWithController, ProfileScalesPixelsAndMovesTimesToMidExposure) {
  SETTINGS_OBSERVATORY list;
  auto profile = std::make_unique<OBSERVATORY_INFO>();
  InitObservatoryInfo(*profile);
  profile->unique_id = 1000;
  profile->apply_qfactor = true;
  profile->value_qfactor = 4.0;
  profile->date_obs_reference = 0;  // stamps mark the start of the exposure
  list.profiles.push_back(std::move(profile));
  // Picks the profile by its unique_id, so the two numbers must be equal.
  list.active_observatory = 1000;
  ASSERT_TRUE(SaveObservatoryList(list));
  CAppCore core;
  // The list has to be saved before this call, or the core would start without the profile.
  core.OnAppLoaded();

  std::vector<std::string> cards = BaseCards();
  cards.push_back(FitsCard("DATE-OBS", "= '2024-03-05T06:07:08'"));
  cards.push_back(FitsValueCard("EXPTIME", "60"));
  ImageHarness h(kImgW, kImgH);
  // Must come before Load, because the pixels are divided during loading with the factor of the
  // context's active profile.
  h.image().SetContext(&core);
  ASSERT_EQ(h.Load(Write("m42.fit", cards)), IMG_LOAD_OK);
  // The first pixel, 1000, becomes 1000 / 4 = 250.
  EXPECT_EQ(h.Pixels()[0], RampPixel(0, 0) / 4);
  EXPECT_DOUBLE_EQ(h.image().GetObsTime(), 1709618828.0);
  // The stamp marks the start, so half of the 60 s is added. The observation time above stays as
  // it is in the file.
  EXPECT_DOUBLE_EQ(h.image().GetMidExposureTime(), 1709618858.0);

  // A saved copy says that its pixels were divided already.
  const std::string saved = (dir_ / "saved.fit").string();
  CImgData& image = h.image();
  ASSERT_TRUE(image.WriteFITSFile(saved, image.GetPixels(), nullptr, nullptr, kImgW, kImgH, nullptr, false, nullptr));
  CFITSHeader header;
  // Reads the header straight from the file, so the check sees the card that was written and not a
  // value held by the image object.
  ASSERT_TRUE(header.ReadFile(saved, false));
  double q = 0;
  EXPECT_TRUE(header.GetDouble("Q_FACTOR", &q));
  EXPECT_EQ(q, 4.0);
}

}  // namespace
