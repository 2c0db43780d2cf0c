#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "image/tile_compressed_fits.h"
#include "platform/child_process.h"
#include "support/expanded_fits_checks.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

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

    testsupport::ExpectSameExpandedFile(ours, plain.string(), frame);
    testsupport::ExpectValidChecksums(ours);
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
