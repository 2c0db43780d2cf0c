// wcslib, the independent reference of plate-solution conversions in tests, over the primary
// header of a FITS file.
#pragma once

#include <wcslib/wcshdr.h>
#include <wcslib/wcs.h>

#include <filesystem>
#include <string>

#include "support/file_bytes.h"

namespace testsupport {

// wcslib's parse of a FITS file's primary header.
class WcslibHeader {
 public:
  explicit WcslibHeader(const std::filesystem::path& path) {
    const std::string bytes = ReadBinaryFile(path);
    int records = 0;
    while (records * 80 + 80 <= static_cast<int>(bytes.size()) && bytes.compare(records * 80, 3, "END") != 0) {
      ++records;
    }
    header_ = bytes.substr(0, static_cast<size_t>(records) * 80);
    int rejected = 0;
    ok_ = wcspih(header_.data(), records, WCSHDR_all, 0, &rejected, &count_, &wcs_) == 0 && count_ == 1 &&
          wcsset(wcs_) == 0;
  }
  ~WcslibHeader() { wcsvfree(&count_, &wcs_); }
  WcslibHeader(const WcslibHeader&) = delete;
  WcslibHeader& operator=(const WcslibHeader&) = delete;
  bool ok() const { return ok_; }
  // FITS pixel coordinates (the first pixel's centre is 1, 1).
  void PixelToSky(double x, double y, double* ra, double* dec) const {
    double pix[2] = {x, y}, img[2], world[2], phi, theta;
    int stat = 0;
    wcsp2s(wcs_, 1, 2, pix, img, &phi, &theta, world, &stat);
    *ra = world[0];
    *dec = world[1];
  }

 private:
  std::string header_;
  struct wcsprm* wcs_ = nullptr;
  int count_ = 0;
  bool ok_ = false;
};

}  // namespace testsupport
