// Real FITS frames through the image object: every solved frame's plate solution and a TAN-SIP
// frame's header values against astropy, its saved copy against astropy and fitsverify, and a
// camera frame's pixel checksum against crcmod.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

using nlohmann::json;
using testsupport::ImageHarness;

std::string SharedFits(const std::string& name) {
  return (testsupport::SharedDataDir() / "fits" / "misc" / name).string();
}

// ImageJ/MaxIm header with a second-order SIP solution (no third-order terms), 100 x 50 pixels.
const char* const kSipFrame = "feder_sip-wcs_100x50_int16.fit";

TEST(ImgDataRealData, SipFrameHeaderValuesAndPlateSolution) {
  NORVEX_REQUIRE_SHARED_DATA();
  ImageHarness h(100, 50);
  const std::string path = SharedFits(kSipFrame);
  ASSERT_EQ(h.Load(path), IMG_LOAD_OK);
  const CImgData& image = h.image();
  ASSERT_TRUE(image.HasWCS());
  EXPECT_EQ(image.GetWCS()->kind, WCS_KIND_SIP2);
  EXPECT_DOUBLE_EQ(image.GetExposure(), 120.0);
  EXPECT_DOUBLE_EQ(image.GetCCDTemperature(), -19.01545425);
  EXPECT_DOUBLE_EQ(image.GetObsTime(), 1314842945.0);  // 2011-09-01T02:09:05
  std::string filter;
  EXPECT_TRUE(CImgData::TranslateFilter(*image.GetHeader(), &filter));
  EXPECT_EQ(filter, "B");

  const std::vector<std::array<double, 2>> pixels = {{1, 1}, {50, 25}, {100, 50}, {37.5, 25}, {-20, 70}};
  std::vector<std::string> args = {"forward", path};
  for (const auto& p : pixels) {
    args.push_back(std::to_string(p[0]));
    args.push_back(std::to_string(p[1]));
  }
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "wcs_reference.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const json sky = json::parse(r.out);
  ASSERT_EQ(sky.size(), pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    double ra = 0, dec = 0;
    ASSERT_TRUE(image.PixelToSky(pixels[i][0], pixels[i][1], &ra, &dec));
    EXPECT_NEAR(ra, sky[i][0].get<double>(), 1e-9) << i;
    EXPECT_NEAR(dec, sky[i][1].get<double>(), 1e-9) << i;
  }
  // About 0.56 arcseconds per pixel by the CD matrix.
  EXPECT_NEAR(image.GetPixelScale(), 0.557, 0.002);
}

// ERFA's angular separation, in arcseconds.
double SeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
  return eraSeps(ra1 * ERFA_DD2R, dec1 * ERFA_DD2R, ra2 * ERFA_DD2R, dec2 * ERFA_DD2R) * ERFA_DR2AS;
}

// Every frame of the shared data: where astropy finds a celestial plate solution (CD matrix,
// PC + CDELT, CDELT + CROTA2, SIP, or TAN with TPV terms; numbers written as strings), the image
// takes it from the header by default, and the corners and centre map to astropy's sky positions
// and back.
TEST(ImgDataRealData, EverySolvedFrameMapsAsAstropyDoes) {
  NORVEX_REQUIRE_SHARED_DATA();
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::SharedDataDir() / "fits")) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".fit" || ext == ".fits")) paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> args = {"frames"};
  args.insert(args.end(), paths.begin(), paths.end());
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "wcs_reference.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const json reference = json::parse(r.out);
  ASSERT_EQ(reference.size(), paths.size());
  int solved = 0;
  for (size_t f = 0; f < paths.size(); ++f) {
    SCOPED_TRACE(paths[f]);
    CImgData image;
    const bool has = image.LoadWCSFromFile(paths[f]);
    ASSERT_EQ(has, reference[f]["solved"].get<bool>());
    if (!has) continue;
    ++solved;
    image.SetWCSValid(true);
    for (const json& point : reference[f]["points"]) {
      const double x = point[0], y = point[1], ra = point[2], dec = point[3];
      double ownRa = 0, ownDec = 0, ownX = 0, ownY = 0;
      ASSERT_TRUE(image.PixelToSky(x, y, &ownRa, &ownDec));
      EXPECT_LT(SeparationArcsec(ownRa, ownDec, ra, dec), 0.01) << x << ", " << y;
      ASSERT_TRUE(image.SkyToPixel(ra, dec, &ownX, &ownY));
      EXPECT_LT(std::hypot(ownX - x, ownY - y), 0.01) << x << ", " << y;
    }
  }
  // Florence (CD with CDELT and CROTA2), the three Lowell frames (TPV terms as strings), the LCO
  // cut-out (CD) and the SIP crop (CD with PC).
  EXPECT_EQ(solved, 6);
}

TEST(ImgDataRealData, SavedSipFrameWithoutPlateSolutionIsCleanFits) {
  NORVEX_REQUIRE_SHARED_DATA();
  ImageHarness h(100, 50);
  ASSERT_EQ(h.Load(SharedFits(kSipFrame)), IMG_LOAD_OK);
  testsupport::TempDir dir;
  const std::string saved = (dir / "saved.fit").string();
  CImgData& image = h.image();
  ASSERT_TRUE(image.WriteFITSFile(saved, image.GetPixels(), nullptr, nullptr, 100, 50, nullptr, true, nullptr))
      << image.GetSaveError();

  // The source holds CD and PC matrices together, an error; without the plate solution's keywords
  // it is gone. Warnings stay: a duplicated ANNOTATE card and the PC matrix without the rest of
  // its WCS.
  const platform::ChildResult verify = testsupport::RunFitsverify(saved);
  EXPECT_NE(verify.out.find(" and 0 errors"), std::string::npos) << verify.out;

  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "fits" / "saved_image_reference.py", {"read", saved, saved + ".astropy"});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::string bytes = testsupport::ReadBinaryFile(saved + ".astropy.phys");
  std::vector<double> values(bytes.size() / sizeof(double));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
  const std::vector<uint16_t> loaded = h.Pixels();
  EXPECT_EQ(values, std::vector<double>(loaded.begin(), loaded.end()));
}

TEST(ImgDataRealData, SavedFloatFrameKeepsNoStaleChecksum) {
  NORVEX_REQUIRE_SHARED_DATA();
  // A 100 x 100 float difference image whose header carries CHECKSUM and DATASUM.
  ImageHarness h(100, 100);
  ASSERT_EQ(h.Load(SharedFits("lco_fts_65803_Didymos_20240610_hotpants_diff_float32.fits")), IMG_LOAD_OK);
  testsupport::TempDir dir;
  const std::string saved = (dir / "saved.fit").string();
  CImgData& image = h.image();
  ASSERT_TRUE(image.WriteFITSFile(saved, image.GetPixels(), nullptr, nullptr, 100, 100, nullptr, false, nullptr))
      << image.GetSaveError();
  // The source's sums describe other bytes: the copy must not claim them.
  const platform::ChildResult verify = platform::ChildProcess::Run({"fitsverify", saved});
  EXPECT_NE(verify.out.find(" and 0 error(s)"), std::string::npos) << verify.out;
  EXPECT_EQ(verify.out.find("checksum"), std::string::npos) << verify.out;
  EXPECT_EQ(verify.out.find("CHECKSUM"), std::string::npos) << verify.out;
}

TEST(ImgDataRealData, PixelChecksumOfACameraFrame) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string path = SharedFits("saao1m_a8280271_int16_noWCS.fits");
  ImageHarness h(536, 520);
  ASSERT_EQ(h.Load(path), IMG_LOAD_OK);
  EXPECT_FALSE(h.image().HasWCS());
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "fits" / "saved_image_reference.py", {"crc32c", path});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  EXPECT_EQ(h.image().ComputePixelChecksum(), std::stoul(r.out));
}

}  // namespace
