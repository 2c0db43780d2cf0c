/*
 * Checks the values derived from camera metadata and the text report printed from them. FullFrame
 * supplies a complete set of metadata that tests alter one aspect at a time, and Report runs it
 * through ComputeOptics and PrintReport and returns the printed text. LookupSensorFormat and
 * FormatDateObs are also tested directly, with fixed codes and times.
 */
#include "rawdecoder/camera_metadata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace rawdecoder;

namespace {

// PrintReport writes to a stream, so the text is caught in a temporary file, which is removed when
// the unique_ptr closes it.
std::string Report(const CameraMetadata& m, const std::string& path = "/data/IMG_0001.CR2") {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), std::fclose);
  PrintReport(f.get(), path, m, ComputeOptics(m));
  std::rewind(f.get());
  std::string text;
  // ch is an int so that EOF stays distinct from a byte of value 0xFF.
  for (int ch; (ch = std::fgetc(f.get())) != EOF;) text += static_cast<char>(ch);
  return text;
}

// Format code 2 stands for the 36 x 24 mm sensor. The raw size differs from the image size, so a
// pixel size worked out from the wrong one would show: 36 mm / 6024 is 5.98 um, but 36 mm / 6000
// is 6.00 um.
CameraMetadata FullFrame() {
  CameraMetadata m;
  m.rawWidth = 6024;
  m.rawHeight = 4020;
  m.width = 6000;
  m.height = 4000;
  m.make = "Canon";
  m.model = "EOS R";
  m.cameraFormat = 2;
  m.isoSpeed = 1600;
  m.shutter = 1.0f / 125;
  m.aperture = 5.6f;
  m.focalLength = 400;
  m.timestamp = 1697317533;
  return m;
}

}  // namespace

TEST(CameraMetadata, ReportListsTheValuesInOrder) {
  // Pixel 36 mm / 6024 and 24 mm / 4020; plate scale 5.976 um / 400 mm * 206.265; f-ratio with
  // the aperture as single precision (5.5999999 -> 71.428573).
  EXPECT_EQ(Report(FullFrame()),
            "Filename=[/data/IMG_0001.CR2]\n"
            "Raw size: 6024 x 4020\n"
            "Image size: 6000 x 4000\n"
            "Make: Canon\n"
            "Model: EOS R\n"
            "Format: Full Frame\n"
            "Sensor size: 36.00 x 24.00\n"
            "Pixel size: 5.98 x 5.97\n"
            "FocalLen: 400.00mm\n"
            "Aperture: 5.600000\n"
            "fRatio: f/71.428573\n"
            "Plate Scale: 3.08\n"
            "timestamp=1697317533\n"
            "DATE-OBS: 2023-10-14T21:05:33\n"
            "shutter=0.008000\n"
            "iso_speed=1600.000000\n");
}

TEST(CameraMetadata, UnknownFormatsUseOneMillimetreAndTheRawWidth) {
  // Code 22 is one above the highest code looked up in SensorTableEntries, and 65535 lies far
  // outside the table.
  for (unsigned code : {0u, 22u, 65535u}) {
    CameraMetadata m = FullFrame();
    m.cameraFormat = code;
    m.rawWidth = 1000;
    m.rawHeight = 500;
    const CameraOptics o = ComputeOptics(m);
    EXPECT_STREQ(o.sensor.name, "Unknown") << code;
    EXPECT_EQ(o.sensor.widthMm, 1.0);
    EXPECT_EQ(o.sensor.heightMm, 1.0);
    EXPECT_DOUBLE_EQ(o.pixelWidthUm, 1.0);   // 1000 / raw width
    EXPECT_DOUBLE_EQ(o.pixelHeightUm, 2.0);  // 1000 / raw height
    const std::string r = Report(m);
    EXPECT_NE(r.find("Format: Unknown\nSensor size: 1.00 x 1.00\nPixel size: 1.00 x 2.00\n"), std::string::npos) << r;
  }
}

TEST(CameraMetadata, SensorTableEntries) {
  struct Case {
    unsigned code;
    const char* name;
    double w, h;
  };
  for (const Case c : {Case{1, "APS-C", 23.6, 15.6}, Case{6, "1/2.3-inch", 6.17, 4.55}, Case{8, "Four Thirds", 18, 13.5},
                       Case{18, "Sigma Merril", 23.6, 15.6}, Case{21, "Fujifilm GX680", 76, 56}}) {
    // Sizes are compared exactly, which works because the same decimal literal gives the same
    // double on both sides.
    const SensorFormat f = LookupSensorFormat(c.code);
    EXPECT_STREQ(f.name, c.name);
    EXPECT_EQ(f.widthMm, c.w) << c.name;
    EXPECT_EQ(f.heightMm, c.h) << c.name;
  }
}

TEST(CameraMetadata, ZeroFocalLengthOrApertureGivesInfiniteValuesButAReport) {
  CameraMetadata m = FullFrame();
  // The focal length divides the plate scale but is the numerator of the f-ratio, so zero gives
  // inf for the first and 0 / 5.6 = 0 for the second.
  m.focalLength = 0;
  EXPECT_TRUE(std::isinf(ComputeOptics(m).plateScale));
  std::string r = Report(m);
  EXPECT_NE(r.find("fRatio: f/0.000000\nPlate Scale: inf\n"), std::string::npos) << r;

  m = FullFrame();
  // The aperture enters only the f-ratio, 400 / 0 = inf, and the plate scale stays at 3.08.
  m.aperture = 0;
  r = Report(m);
  EXPECT_NE(r.find("fRatio: f/inf\nPlate Scale: 3.08\n"), std::string::npos) << r;
}

TEST(CameraMetadata, DateObsIsTheUtcCalendarTime) {
  struct Case {
    int64_t t;
    const char* text;
  };
  // The cases cover the epoch, a negative time, the leap day of 2000 and a time above 2147483647,
  // which would not fit a signed 32-bit integer.
  for (const Case c : {Case{0, "1970-01-01T00:00:00"}, Case{-1, "1969-12-31T23:59:59"},
                       Case{951782400, "2000-02-29T00:00:00"}, Case{861782447, "1997-04-23T08:00:47"},
                       Case{4102444800, "2100-01-01T00:00:00"}}) {
    EXPECT_EQ(FormatDateObs(c.t), c.text) << c.t;
  }
}
