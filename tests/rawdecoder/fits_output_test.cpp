/*
 * Checks the building of the standard FITS header and the writing of header, data and zero fill to
 * a file. Metadata and Words supply the input, MakeFitsHeader turns the metadata into cards, and
 * WriteFitsFile puts them on disk with data that is already in big-endian order. Results are read
 * back with ReadFits16 and passed to fitsverify. The failure tests use a missing folder, a
 * file-size limit and a full device, and those that name a path also check that the folder stays
 * empty.
 */
#include "rawdecoder/fits_output.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <limits>

#include "rawdecoder/helpers/decoder_test_files.h"
#include "support/test_paths.h"

using namespace rawdecoder;
namespace fs = std::filesystem;
using testsupport::FolderEntries;

namespace {

// Image size and plate scale are not set here, because MakeFitsHeader takes them as separate
// arguments.
CameraMetadata Metadata() {
  CameraMetadata m;
  m.make = "Canon";
  m.model = "EOS R";
  m.isoSpeed = 1600;
  m.shutter = 1.0f / 125;
  m.aperture = 5.6f;
  m.focalLength = 400;
  m.timestamp = 1697317533;
  return m;
}

std::vector<unsigned char> Words(size_t count) {
  std::vector<unsigned char> data(2 * count);
  for (size_t i = 0; i < count; ++i) {
    // An odd multiplier gives 65536 different words before the sequence repeats, so shifted or
    // swapped data is noticed. Word 9 is 71271 - 65536 = 5735, stored as bytes 0x16 0x67.
    const uint16_t v = static_cast<uint16_t>((i * 7919) & 0xffff);
    data[2 * i] = static_cast<unsigned char>(v >> 8);
    data[2 * i + 1] = static_cast<unsigned char>(v & 0xff);
  }
  return data;
}

}  // namespace

TEST(FitsOutput, HeaderCardsInOrder) {
  const std::string text = MakeFitsHeader(1000, 667, Metadata(), 3.25, "RGGB").Text();
  const char* cards[] = {
      "SIMPLE  =                    T", "BITPIX  =                   16", "NAXIS   =                    2",
      "NAXIS1  =                 1000", "NAXIS2  =                  667", "BSCALE  =       1.000000000000",
      "BZERO   =   32768.000000000000", "DATE-OBS= '2023-10-14T21:05:33'", "EXPOSURE=       0.008000000380",
      "APERTURE=       5.599999904633", "FOCALLEN=     400.000000000000", "EPLTSCAL=       3.250000000000",
      "GAIN    =    1600.000000000000", "CAMMAKER= 'Canon'", "INSTRUME= 'EOS R'", "BAYERPAT= 'RGGB'", "END"};
  std::string expected;
  for (const char* c : cards) expected += c + std::string(80 - std::string(c).size(), ' ');
  // The 17 cards take 1360 bytes, and spaces fill the rest of the block.
  expected.resize(2880, ' ');
  EXPECT_EQ(text, expected);
}

TEST(FitsOutput, FileHoldsHeaderDataAndZeroFillAndPassesFitsverify) {
  testsupport::TempDir dir;
  struct Case {
    int width, height;
    size_t fileSize;
  };
  // 1000 x 667: 1,334,000 data bytes then 2,320 zero bytes. 1440 x 1: data ends on a block.
  for (const Case c : {Case{1000, 667, 2880 + 1334000 + 2320}, Case{1440, 1, 2880 + 2880}, Case{3, 5, 2 * 2880}}) {
    // The name is the same for each case, so the later writes also replace an existing file.
    const std::string path = (dir / "out.fit").string();
    const auto data = Words(static_cast<size_t>(c.width) * c.height);
    std::string error;
    ASSERT_TRUE(WriteFitsFile(path, MakeFitsHeader(c.width, c.height, Metadata(), 3.25, "RGGB"), data, &error))
        << error;
    const auto fits = rawtest::ReadFits16(path);
    ASSERT_TRUE(fits.has_value());
    EXPECT_EQ(fits->fileSize, c.fileSize) << c.width;
    EXPECT_TRUE(fits->paddingIsZero);
    ASSERT_EQ(fits->width, c.width);
    ASSERT_EQ(fits->height, c.height);
    for (size_t i = 0; i < fits->values.size(); ++i) {
      // Flipping the top bit equals adding 32768 to the signed word, as a reader applying BZERO
      // does: 0x1667 becomes 0x9667.
      ASSERT_EQ(fits->values[i], static_cast<uint16_t>((data[2 * i] << 8 | data[2 * i + 1]) ^ 0x8000)) << i;
    }
    std::string report;
    EXPECT_TRUE(rawtest::FitsVerifyPasses(path, &report)) << report;
  }
}

TEST(FitsOutput, OddMetadataStillGivesAValidFile) {
  testsupport::TempDir dir;
  CameraMetadata m = Metadata();
  // Quotes, bytes outside ASCII, a control character and a model too long for one card all have to
  // end up as legal cards.
  m.make = "Maker's \"best\"";
  m.model = "M\xc3\xbcller\x01 " + std::string(70, 'x');
  m.timestamp = 0;
  // FITS has no way to write infinity in a card, so the plate scale must come out as 0.
  const CFITSHeader h = MakeFitsHeader(4, 2, m, std::numeric_limits<double>::infinity(), "RGGB");
  const std::string path = (dir / "odd.fits").string();
  // Called without an error string, which is therefore optional.
  ASSERT_TRUE(WriteFitsFile(path, h, Words(8)));
  const auto fits = rawtest::ReadFits16(path);
  ASSERT_TRUE(fits.has_value());
  EXPECT_EQ(fits->Card("EPLTSCAL").substr(0, 30), "EPLTSCAL=       0.000000000000");
  EXPECT_EQ(fits->Card("DATE-OBS").substr(0, 31), "DATE-OBS= '1970-01-01T00:00:00'");
  EXPECT_EQ(fits->Card("CAMMAKER").substr(0, 28), "CAMMAKER= 'Maker''s \"best\"' ");
  std::string report;
  EXPECT_TRUE(rawtest::FitsVerifyPasses(path, &report)) << report;
}

TEST(FitsOutput, FailedWriteLeavesNoFileAndKeepsAnOldOne) {
  testsupport::TempDir dir;
  const CFITSHeader h = MakeFitsHeader(4, 2, Metadata(), 1, "RGGB");

  std::string error;
  // The missing folder must not be created either, as the empty listing below shows.
  EXPECT_FALSE(WriteFitsFile((dir / "missing" / "out.fit").string(), h, Words(8), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(FolderEntries(dir.path()).empty());

  // A successful write replaces an existing file and leaves no temporary file behind.
  const std::string path = (dir / "out.fit").string();
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("old", f);
    std::fclose(f);
  }
  ASSERT_TRUE(WriteFitsFile(path, h, Words(8), &error)) << error;
  EXPECT_EQ(fs::file_size(path), 2u * 2880);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"out.fit"});
}

TEST(FitsOutput, DiskFullMidwayLeavesNoPartialFile) {
  testsupport::TempDir dir;
  const std::string path = (dir / "out.fit").string();
  // A file-size limit makes writes past 10,000 bytes fail as a full disk would.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process. When it is ignored, the write past the limit returns
  // an error that WriteFitsFile can handle.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Lowering just the soft limit lets the process raise it again afterwards. The header's 2880
  // bytes fit below 10,000, so the failure comes while the image data is being written.
  small.rlim_cur = 10000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = WriteFitsFile(path, MakeFitsHeader(1000, 667, Metadata(), 1, "RGGB"), Words(1000 * 667), &error);
  // Limit and handler are restored before the checks, so that a failing one cannot leave them in
  // force for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(FolderEntries(dir.path()).empty());
}

TEST(FitsOutput, WriteErrorsAreReported) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // The stream keeps its default buffering, so an error may arise only when the buffer is flushed.
  // The result has to include that, since fclose comes after it.
  EXPECT_FALSE(WriteFitsImage(full, MakeFitsHeader(4, 2, Metadata(), 1, "RGGB"), Words(8)));
  std::fclose(full);
}
