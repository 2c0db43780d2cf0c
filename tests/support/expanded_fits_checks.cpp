// Checks on an expanded tile-compressed FITS file.
#include "support/expanded_fits_checks.h"

#include <fitsio.h>
#include <gtest/gtest.h>

#include "support/file_bytes.h"

namespace testsupport {

namespace {

// FITS headers consist of 80-byte cards. The comparison walks data units in the same steps, so
// changed pixels are found too.
constexpr size_t kCard = 80;

bool StartsWith(const std::string& bytes, size_t at, const char* key) {
  return bytes.compare(at, std::char_traits<char>::length(key), key) == 0;
}

}  // namespace

void ExpectSameExpandedFile(const std::string& ours, const std::string& theirs, const std::string& label) {
  const std::string a = ReadBinaryFile(ours), b = ReadBinaryFile(theirs);
  ASSERT_EQ(a.size(), b.size()) << label;
  // A FITS file is made of 2880-byte blocks, 36 cards each, so every step below takes a full card.
  ASSERT_EQ(a.size() % 2880, 0u) << label;
  size_t differing = 0;
  for (size_t at = 0; at < a.size(); at += kCard) {
    const std::string x = a.substr(at, kCard), y = b.substr(at, kCard);
    if (x == y) continue;
    if (StartsWith(a, at, "CHECKSUM= ") && StartsWith(b, at, "CHECKSUM= ")) continue;
    if (StartsWith(a, at, "DATASUM = ") && StartsWith(b, at, "DATASUM = ")) {
      // The first 31 characters cover the keyword and the quoted sum; the comment comes after
      // them.
      EXPECT_EQ(x.substr(0, 31), y.substr(0, 31)) << label;
      continue;
    }
    // Only the first three differences are printed, while the count goes on for the final check.
    if (++differing <= 3) ADD_FAILURE() << label << ": differs at byte " << at << "\n ours:   " << x << "\n theirs: " << y;
  }
  EXPECT_EQ(differing, 0u) << label;
}

void ExpectValidChecksums(const std::string& path) {
  fitsfile* f = nullptr;
  int status = 0, hdus = 0;
  fits_open_diskfile(&f, path.c_str(), READONLY, &status);
  // CFITSIO calls do nothing once status is nonzero, so a failed open skips the loop and shows up
  // in the last expectation.
  fits_get_num_hdus(f, &hdus, &status);
  for (int hdu = 1; hdu <= hdus && status == 0; ++hdu) {
    int dataOk = 0, hduOk = 0;
    fits_movabs_hdu(f, hdu, nullptr, &status);
    fits_verify_chksum(f, &dataOk, &hduOk, &status);
    // The result is 1 only for a sum that is present and right; a missing card gives 0 and a wrong
    // one -1.
    EXPECT_EQ(dataOk, 1) << path << " HDU " << hdu;
    EXPECT_EQ(hduOk, 1) << path << " HDU " << hdu;
  }
  fits_close_file(f, &status);
  EXPECT_EQ(status, 0) << path;
}

}  // namespace testsupport
