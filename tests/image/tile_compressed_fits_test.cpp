#include "image/tile_compressed_fits.h"

#include <fitsio.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "support/expanded_fits_checks.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::FitsValueCard;

namespace {

// Noise round 1000 with a few bright and a few negative samples (as signed 16-bit values).
std::vector<int16_t> Samples(int width, int height) {
  std::vector<int16_t> values(static_cast<size_t>(width) * height);
  uint32_t state = 12345;
  for (size_t i = 0; i < values.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    values[i] = static_cast<int16_t>(1000 + static_cast<int>(state >> 26) - 32);
  }
  values[3] = 32767;
  values[values.size() / 2] = -32768;
  values.back() = -7;
  return values;
}

std::vector<std::string> ImageCards(const std::string& first, int width, int height) {
  return {first, FitsValueCard("BITPIX", "16"), FitsValueCard("NAXIS", "2"),
          FitsValueCard("NAXIS1", std::to_string(width)), FitsValueCard("NAXIS2", std::to_string(height))};
}

// A primary image, with BZERO 32768 when `unsigned16`.
std::string PrimaryImage(int width, int height, bool unsigned16) {
  std::vector<std::string> cards = ImageCards(FitsValueCard("SIMPLE", "T"), width, height);
  if (unsigned16) cards.push_back(FitsValueCard("BZERO", "32768"));
  cards.push_back(FitsValueCard("EXPTIME", "30.0"));
  return testsupport::FitsHeaderBytes(cards) + testsupport::PadToFitsBlock(testsupport::BigEndianInt16(Samples(width, height)));
}

// A floating primary image of sky round 1000: NaN every `nanEvery` pixels (0: none) and exact
// zeros every `zeroEvery` pixels (0: none).
std::string FloatPrimaryImage(int width, int height, size_t nanEvery, size_t zeroEvery) {
  std::vector<float> values(static_cast<size_t>(width) * height);
  uint32_t state = 777;
  for (size_t i = 0; i < values.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    values[i] = 1000.0f + static_cast<float>(state >> 20) / 4096.0f * 25.0f;
    if (nanEvery != 0 && i % nanEvery == 5) values[i] = std::numeric_limits<float>::quiet_NaN();
    if (zeroEvery != 0 && i % zeroEvery == 3) values[i] = 0.0f;
  }
  std::vector<std::string> cards = {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "-32"),
                                    FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", std::to_string(width)),
                                    FitsValueCard("NAXIS2", std::to_string(height))};
  return testsupport::FitsHeaderBytes(cards) + testsupport::PadToFitsBlock(testsupport::BigEndianFloat32(values));
}

// An empty primary HDU and the image as an IMAGE extension.
std::string ExtensionImage(int width, int height) {
  const std::string primary = testsupport::FitsHeaderBytes(
      {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "8"), FitsValueCard("NAXIS", "0"),
       FitsValueCard("EXTEND", "T")});
  std::vector<std::string> cards = ImageCards(testsupport::FitsCard("XTENSION", "= 'IMAGE   '"), width, height);
  cards.push_back(FitsValueCard("PCOUNT", "0"));
  cards.push_back(FitsValueCard("GCOUNT", "1"));
  cards.push_back(testsupport::FitsCard("EXTNAME", "= 'SCI     '"));
  return primary + testsupport::FitsHeaderBytes(cards) +
         testsupport::PadToFitsBlock(testsupport::BigEndianInt16(Samples(width, height)));
}

// Gives every HDU of the file checksum cards, as a camera program may have.
void AddChecksums(const std::string& path) {
  fitsfile* f = nullptr;
  int status = 0, hdus = 0;
  fits_open_diskfile(&f, path.c_str(), READWRITE, &status);
  fits_get_num_hdus(f, &hdus, &status);
  for (int hdu = 1; hdu <= hdus; ++hdu) {
    fits_movabs_hdu(f, hdu, nullptr, &status);
    fits_write_chksum(f, &status);
  }
  fits_close_file(f, &status);
  ASSERT_EQ(status, 0);
}

// Writes `bytes` as `name` in `dir`, compresses it with fpack and returns the ".fz" path; the
// original is kept for funpack to overwrite.
std::string Packed(const fs::path& dir, const std::string& name, const std::string& bytes,
                   const std::vector<std::string>& options, bool checksums) {
  const std::string plain = (dir / name).string();
  testsupport::WriteBinaryFile(plain, bytes);
  if (checksums) AddChecksums(plain);
  std::vector<std::string> command = {"fpack"};
  command.insert(command.end(), options.begin(), options.end());
  command.push_back(plain);
  const platform::ChildResult packed = platform::ChildProcess::Run(command);
  EXPECT_TRUE(packed.Succeeded()) << name << ": " << packed.err;
  return plain + ".fz";
}

// Images as fpack writes them, expanded in process: the file funpack writes, byte for byte but for
// the time in the checksum cards. Odd widths put 16-bit rows across the halves of the checksum's
// 32-bit words; tiles of several rows end in a short one; floats are quantised (with zeros kept
// as zeros by -qz, undithered by -q0, from a seed whose offsets run past the end of their table
// inside a tile of more pixels than the table holds) or kept whole (gzip, -q 0), and their NaN
// pixels come back as funpack writes them.
TEST(TileCompressedFits, ImagesExpandAsFunpackDoes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> options;
    bool checksums;
  };
  const Case cases[] = {
      {"signed_odd.fits", PrimaryImage(101, 37, false), {"-r"}, false},
      {"unsigned_tiles.fits", PrimaryImage(101, 37, true), {"-r", "-t", "101,8"}, false},
      {"narrow.fits", PrimaryImage(15, 12, true), {"-r"}, false},
      {"extension.fits", ExtensionImage(64, 20), {"-r"}, false},
      {"with_checksums.fits", PrimaryImage(100, 30, true), {"-r"}, true},
      {"ext_checksums.fits", ExtensionImage(33, 9), {"-r", "-t", "33,4"}, true},
      {"float_nan.fits", FloatPrimaryImage(203, 300, 997, 0), {"-r"}, false},
      {"float_tiles.fits", FloatPrimaryImage(64, 50, 0, 0), {"-r", "-t", "64,7"}, true},
      {"float_zeros.fits", FloatPrimaryImage(40, 30, 0, 11), {"-r", "-qz", "4"}, false},
      {"float_whole.fits", FloatPrimaryImage(40, 30, 101, 0), {"-g2", "-q", "0"}, false},
      {"float_undithered.fits", FloatPrimaryImage(203, 40, 97, 0), {"-r", "-q0", "4"}, false},
      {"float_seed_wraps.fits", FloatPrimaryImage(203, 150, 0, 0), {"-r", "-q9998", "4", "-t", "203,60"}, false},
      {"float_zeros_tiles.fits", FloatPrimaryImage(203, 150, 997, 11), {"-r", "-qz", "4", "-t", "203,60"}, true},
  };
  testsupport::TempDir dir;
  for (const Case& c : cases) {
    const std::string fz = Packed(dir.path(), c.name, c.bytes, c.options, c.checksums);
    const std::string ours = (dir / (std::string("ours_") + c.name)).string();
    std::string error;
    ASSERT_TRUE(ExpandTileCompressedFITS(fz, ours, &error)) << c.name << ": " << error;
    const platform::ChildResult unpacked = platform::ChildProcess::Run({"funpack", "-O", (dir / (std::string("funpack_") + c.name)).string(), fz});
    ASSERT_TRUE(unpacked.Succeeded() && unpacked.out.empty()) << unpacked.out << unpacked.err;
    testsupport::ExpectSameExpandedFile(ours, (dir / (std::string("funpack_") + c.name)).string(), c.name);
    testsupport::ExpectValidChecksums(ours);
  }
}

// A compressed file cut short inside its tiles is refused, and no expanded file is left.
TEST(TileCompressedFits, TruncatedFileIsRefused) {
  testsupport::TempDir dir;
  const std::string fz = Packed(dir.path(), "cut.fits", PrimaryImage(101, 37, true), {"-r"}, false);
  std::string bytes = testsupport::ReadBinaryFile(fz);
  ASSERT_GT(bytes.size(), 2 * 2880u);
  bytes.resize(bytes.size() - 2880);
  testsupport::WriteBinaryFile(fz, bytes);
  const std::string output = (dir / "out.fits").string();
  std::string error;
  EXPECT_FALSE(ExpandTileCompressedFITS(fz, output, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(output));
}

}  // namespace
