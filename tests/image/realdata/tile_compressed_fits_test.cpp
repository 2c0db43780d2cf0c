#include <fitsio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "image/tile_compressed_fits.h"
#include "platform/child_process.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kCard = 80;

bool StartsWith(const std::string& bytes, size_t at, const char* key) {
  return bytes.compare(at, std::char_traits<char>::length(key), key) == 0;
}

// Both files hold the same bytes, except that the comments of the DATASUM cards and the whole
// CHECKSUM cards may differ: their comments carry the time they were written, and CHECKSUM sums
// the header with that time in it. DATASUM values must agree.
void ExpectSameFile(const std::string& ours, const std::string& theirs, const std::string& label) {
  ASSERT_EQ(ours.size(), theirs.size()) << label;
  ASSERT_EQ(ours.size() % 2880, 0u) << label;
  size_t differing = 0;
  for (size_t at = 0; at < ours.size(); at += kCard) {
    const std::string a = ours.substr(at, kCard), b = theirs.substr(at, kCard);
    if (a == b) continue;
    if (StartsWith(ours, at, "CHECKSUM= ") && StartsWith(theirs, at, "CHECKSUM= ")) continue;
    if (StartsWith(ours, at, "DATASUM = ") && StartsWith(theirs, at, "DATASUM = ")) {
      EXPECT_EQ(a.substr(0, 31), b.substr(0, 31)) << label;
      continue;
    }
    if (++differing <= 3) ADD_FAILURE() << label << ": differs at byte " << at << "\n ours:   " << a << "\n theirs: " << b;
  }
  EXPECT_EQ(differing, 0u) << label;
}

// Every HDU of the file carries a CHECKSUM and DATASUM that hold for its bytes.
void ExpectValidChecksums(const std::string& path) {
  fitsfile* f = nullptr;
  int status = 0, hdus = 0;
  fits_open_diskfile(&f, path.c_str(), READONLY, &status);
  fits_get_num_hdus(f, &hdus, &status);
  for (int hdu = 1; hdu <= hdus && status == 0; ++hdu) {
    int dataOk = 0, hduOk = 0;
    fits_movabs_hdu(f, hdu, nullptr, &status);
    fits_verify_chksum(f, &dataOk, &hduOk, &status);
    EXPECT_EQ(dataOk, 1) << path << " HDU " << hdu;
    EXPECT_EQ(hduOk, 1) << path << " HDU " << hdu;
  }
  fits_close_file(f, &status);
  EXPECT_EQ(status, 0) << path;
}

// Real frames, Rice-compressed by fpack (16-bit and floating, the floats quantised as fpack does),
// expanded in process and by funpack: the same file card for card and pixel for pixel.
TEST(TileCompressedFits, ExpansionEqualsFunpacksOutput) {
  NORVEX_REQUIRE_SHARED_DATA();
  const char* frames[] = {"fits/misc/saao1m_a8280271_int16_noWCS.fits", "fits/misc/mro24m_didymos_20230225_float32_noWCS.fits",
                          "fits/misc/feder_sip-wcs_100x50_int16.fit"};
  testsupport::TempDir dir;
  for (const char* frame : frames) {
    const fs::path source = testsupport::SharedDataDir() / frame;
    const fs::path plain = dir / source.filename();
    fs::copy_file(source, plain);
    fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
    const platform::ChildResult packed = platform::ChildProcess::Run({"fpack", "-r", "-D", "-Y", plain.string()});
    ASSERT_TRUE(packed.Succeeded()) << packed.err;
    const std::string fz = plain.string() + ".fz";

    const std::string ours = (dir / ("ours_" + source.filename().string())).string();
    std::string error;
    ASSERT_TRUE(ExpandTileCompressedFITS(fz, ours, &error)) << error;
    const platform::ChildResult unpacked = platform::ChildProcess::Run({"funpack", fz});
    ASSERT_TRUE(unpacked.Succeeded() && unpacked.out.empty()) << unpacked.out << unpacked.err;

    ExpectSameFile(testsupport::ReadBinaryFile(ours), testsupport::ReadBinaryFile(plain.string()), frame);
    ExpectValidChecksums(ours);
  }
}

// A file cfitsio cannot read, or one without a compressed image, is refused and nothing is written.
TEST(TileCompressedFits, RefusedFilesLeaveNoOutput) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::TempDir dir;
  const std::string garbage = (dir / "bad.fits.fz").string();
  testsupport::WriteBinaryFile(garbage, "SIMPLE  =                    T" + std::string(3000, 'x'));
  const std::string plain = (testsupport::SharedDataDir() / "fits/misc/feder_sip-wcs_100x50_int16.fit").string();
  for (const std::string& input : {garbage, plain}) {
    const std::string output = (dir / "out.fits").string();
    std::string error;
    EXPECT_FALSE(ExpandTileCompressedFITS(input, output, &error)) << input;
    EXPECT_FALSE(error.empty()) << input;
    EXPECT_FALSE(fs::exists(output)) << input;
  }
}

}  // namespace
