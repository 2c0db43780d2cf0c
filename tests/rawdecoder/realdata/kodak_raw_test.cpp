// The raw decoder on a real camera raw file (Kodak DC50, 768 x 512, GRBG filter), checked
// against LibRaw's own tools on the same file.
#include <gtest/gtest.h>

#include <filesystem>

#include "rawdecoder/helpers/decoder_test_files.h"
#include "rawdecoder/raw_decoder.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// A private copy, so that LibRaw's tools can write their output files beside it.
std::string CopyKodakRaw(const testsupport::TempDir& dir) {
  const fs::path copy = dir / "RAW_KODAK_DC50.KDC";
  // copy_file throws when the source is missing or the target exists, so the directory must not
  // hold a copy yet.
  fs::copy_file(testsupport::SharedDataDir() / "raw" / "RAW_KODAK_DC50.KDC", copy);
  return copy.string();
}

// Returns the whole line that begins with the given text, without its newline, or "" when there is
// none. The search includes the preceding newline, so text in the middle of a line does not match,
// and neither does the very first line of the report.
std::string ReportLine(const std::string& report, const std::string& start) {
  const size_t at = report.find("\n" + start);
  if (at == std::string::npos) return "";
  return report.substr(at + 1, report.find('\n', at + 1) - at - 1);
}

// The value part of a FITS card without surrounding blanks. It starts at column 10, after the
// keyword and "= ". The "" that Card returns for a missing keyword gives "" here as well. String
// values keep their quotes, and a comment on the card would stay in the result.
std::string Trimmed(const std::string& card) {
  const size_t begin = card.find_first_not_of(' ', 10);
  return begin == std::string::npos ? "" : card.substr(begin, card.find_last_not_of(' ') + 1 - begin);
}

}  // namespace

// Runs the program from input file to FITS output and checks three things in turn: its printed
// report, the header cards, and every pixel against the reference tool's image.
TEST(KodakRaw, ProgramWritesLibRawsProcessedImageAsAnRggbMosaic) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::TempDir dir;
  const std::string input = CopyKodakRaw(dir);
  const std::string output = (dir / "RAW_KODAK_DC50.fit").string();
  const auto run = rawtest::RunDecoder({input, output});
  ASSERT_TRUE(run.Succeeded()) << run.out << run.err;

  // The report agrees with raw-identify on the same file.
  const auto identify = rawtest::RunInUtc({"raw-identify", "-v", input});
  ASSERT_TRUE(identify.Succeeded());
  // The first ten characters are compared, so whatever follows the model name on that line does
  // not matter.
  EXPECT_EQ(rawtest::LineValue(identify.out, "Camera").substr(0, 10), "Kodak DC50");
  EXPECT_EQ(rawtest::LineValue(identify.out, "Image size"), "768 x 512");
  EXPECT_EQ(rawtest::LineValue(identify.out, "ISO speed"), "84");
  EXPECT_EQ(rawtest::LineValue(identify.out, "Aperture"), "f/6.2");
  EXPECT_EQ(rawtest::LineValue(identify.out, "Focal length"), "37.0 mm");
  EXPECT_EQ(rawtest::LineValue(identify.out, "Timestamp"), "Wed Apr 23 08:00:47 1997");
  EXPECT_EQ(ReportLine(run.out, "Raw size"), "Raw size: 768 x 512");
  EXPECT_EQ(ReportLine(run.out, "Image size"), "Image size: 768 x 512");
  EXPECT_EQ(ReportLine(run.out, "Make"), "Make: Kodak");
  EXPECT_EQ(ReportLine(run.out, "Model"), "Model: DC50");
  EXPECT_EQ(ReportLine(run.out, "Format"), "Format: Unknown");  // raw-identify: CameraFormat 0
  EXPECT_EQ(ReportLine(run.out, "FocalLen"), "FocalLen: 37.00mm");
  EXPECT_EQ(ReportLine(run.out, "Aperture"), "Aperture: 6.200000");
  EXPECT_EQ(ReportLine(run.out, "DATE-OBS"), "DATE-OBS: 1997-04-23T08:00:47");
  EXPECT_EQ(ReportLine(run.out, "iso_speed"), "iso_speed=84.000000");

  const auto fits = rawtest::ReadFits16(output);
  ASSERT_TRUE(fits.has_value());
  // Size mismatches end the test here, because the pixel loop below indexes with these fixed
  // dimensions.
  ASSERT_EQ(fits->width, 768);
  ASSERT_EQ(fits->height, 512);
  EXPECT_EQ(Trimmed(fits->Card("DATE-OBS")), "'1997-04-23T08:00:47'");
  EXPECT_EQ(Trimmed(fits->Card("CAMMAKER")), "'Kodak'");
  EXPECT_EQ(Trimmed(fits->Card("INSTRUME")), "'DC50'");
  EXPECT_EQ(Trimmed(fits->Card("BAYERPAT")), "'RGGB'");
  EXPECT_EQ(Trimmed(fits->Card("GAIN")), "84.000000000000");
  // 1 mm / 768 pixels = 1.302 um at 37 mm: 1.302083 / 37 * 206.265 "/px.
  EXPECT_EQ(Trimmed(fits->Card("EPLTSCAL")), "7.258762668919");
  // raw-identify prints the shutter as 1/229.9 s.
  EXPECT_NEAR(std::stod(Trimmed(fits->Card("EXPOSURE"))), 1 / 229.9, 1e-6);
  // The header fills one 2880-byte block. The data take 273 full blocks and 192 bytes, so 2688
  // bytes of fill complete block 274, and the file has 792,000 bytes.
  EXPECT_EQ(fits->fileSize, 2880u + 786432 + 2688);  // 786,432 data bytes, 192 past block 273
  std::string report;
  EXPECT_TRUE(rawtest::FitsVerifyPasses(output, &report)) << report;

  // Pixel for pixel: red, green, green, blue of dcraw_emu's linear 16-bit output.
  ASSERT_TRUE(rawtest::RunInUtc({"dcraw_emu", "-4", input}).Succeeded());
  // The tool puts its output beside the input under the input's name plus ".ppm", which is why the
  // test works on a copy.
  const auto reference = rawtest::ReadPnm16(input + ".ppm");
  ASSERT_TRUE(reference.has_value());
  ASSERT_EQ(reference->width, 768);
  ASSERT_EQ(reference->height, 512);
  // Indexed by row and column parity, giving the channel of the three-colour reference: (0, 0) is
  // red 0, (0, 1) and (1, 0) are green 1, (1, 1) is blue 2.
  const int rggb[2][2] = {{0, 1}, {1, 2}};
  int mismatches = 0, zeros = 0;
  for (int row = 0; row < 512; ++row) {
    for (int col = 0; col < 768; ++col) {
      if (fits->At(row, col) != reference->At(row, col, rggb[row & 1][col & 1])) ++mismatches;
      if (fits->At(row, col) == 0) ++zeros;
    }
  }
  EXPECT_EQ(mismatches, 0);
  // Two blank images would also match pixel for pixel, so fewer than 3932 of the 393,216 values
  // may be zero.
  EXPECT_LT(zeros, 768 * 512 / 100);
}

// Uses the decoder class directly and compares the mosaic with the sensor values before any
// processing. The filter pattern therefore stays GRBG, unlike the RGGB of the program's output
// above.
TEST(KodakRaw, UnprocessedMosaicEqualsLibRawsUnprocessedRaw) {
  NORVEX_REQUIRE_SHARED_DATA();
  // The decoder runs inside this process, so the zone has to be set before Open for the timestamp
  // check to hold on any machine.
  rawtest::UseUtc();
  testsupport::TempDir dir;
  const std::string input = CopyKodakRaw(dir);

  rawdecoder::RawDecoder decoder;
  // Open reports success as 0, while the two steps after it return true.
  ASSERT_EQ(decoder.Open(input), 0);
  EXPECT_EQ(decoder.Metadata().timestamp, 861782447);  // 1997-04-23 08:00:47 UTC
  ASSERT_TRUE(decoder.Unpack());
  ASSERT_TRUE(decoder.RawToImage());
  const rawdecoder::Mosaic mosaic = decoder.BuildMosaic(false);

  const auto identify = rawtest::RunInUtc({"raw-identify", "-v", input});
  ASSERT_TRUE(rawtest::RunInUtc({"unprocessed_raw", "-q", input}).Succeeded());
  const auto reference = rawtest::ReadPnm16(input + ".pgm");
  ASSERT_TRUE(reference.has_value());
  EXPECT_EQ(rawtest::IdentifiedFilterPattern(identify.out), "GRBG");
  EXPECT_EQ(mosaic.bayerPattern, "GRBG");
  // The loop below runs over the reference's samples and indexes the mosaic with them, so
  // differing sizes must stop the test first.
  ASSERT_EQ(mosaic.width, reference->width);
  ASSERT_EQ(mosaic.height, reference->height);
  int mismatches = 0;
  for (size_t i = 0; i < reference->values.size(); ++i) {
    // Mosaic bytes are signed words, high byte first, with 32768 subtracted. Bytes 0x80 0x54 read
    // as -32684, which stands for the sample 84.
    const int stored = static_cast<int16_t>(mosaic.data[2 * i] << 8 | mosaic.data[2 * i + 1]);
    if (stored + 32768 != reference->values[i]) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
}
