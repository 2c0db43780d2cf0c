/*
 * Writes 16-bit FITS files and loads a list of them into one compute context, from which tests
 * read pixels back. The context is sized from the first file, then each image is attached to it
 * before its load. The resize host passes image and abort queries on to the calibration host it
 * wraps, so both work on the same set.
 */
#include "support/calibration_test_set.h"

#include <gtest/gtest.h>

#include "core/status_log.h"
#include "image/fits_file_info.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"

namespace testsupport {

void WriteFits16(const std::filesystem::path& path, int width, int height, const std::vector<uint16_t>& pixels,
                 const std::vector<std::string>& cards) {
  std::vector<std::string> all = {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"),
                                  FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", std::to_string(width)),
                                  FitsValueCard("NAXIS2", std::to_string(height)), FitsValueCard("BZERO", "32768"),
                                  FitsValueCard("BSCALE", "1")};
  all.insert(all.end(), cards.begin(), cards.end());
  std::vector<int16_t> samples;
  samples.reserve(pixels.size());
  // BITPIX 16 samples are signed, so BZERO is subtracted here and added again by a reader: 0 is
  // stored as -32768 and 40000 as 7232.
  for (uint16_t v : pixels) samples.push_back(static_cast<int16_t>(static_cast<int>(v) - 32768));
  WriteBinaryFile(path, FitsHeaderBytes(all) + PadToFitsBlock(BigEndianInt16(samples)));
}

bool CalibrationResizeHost::GetImageFilename(int index, std::string& out) const {
  CImgData* image = host_.GetImage(index);
  // Without an image at the index, out keeps its old value.
  if (image == nullptr) return false;
  out = image->GetPath();
  return true;
}

void CalibrationResizeHost::AddStatus(const std::string& text) { ::AddStatus(text.c_str(), true); }

CalibrationTestSet::CalibrationTestSet(const std::vector<std::string>& paths) : paths_(paths) {
  int bitpix = 0, width = 0, height = 0;
  // This path records a test failure and leaves the set with no context and no images, so Image,
  // Pixels and At must not be called on it.
  if (paths.empty() || !ReadFITSDimensions(paths.front(), &bitpix, &width, &height)) {
    ADD_FAILURE() << "no readable first file";
    return;
  }
  const int n = static_cast<int>(paths.size());
  context_ = std::make_unique<GpuContext>();
  // The casts come before the products so that the byte count, two per pixel over n images, is
  // computed in 64 bits.
  const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * n * sizeof(uint16_t);
  EXPECT_TRUE(context_->Init(bytes, n, width, height, true, false));
  for (int k = 0; k < n; ++k) {
    auto image = std::make_unique<CImgData>();
    image->AttachBuffer(context_.get());
    image->SetPath(paths[static_cast<size_t>(k)]);
    EXPECT_EQ(image->Load(paths[static_cast<size_t>(k)], k, false, false), IMG_LOAD_OK) << paths[static_cast<size_t>(k)];
    // An image whose load failed is still added, which keeps slot k matched to paths[k].
    images_.push_back(std::move(image));
  }
}

CalibrationTestSet::~CalibrationTestSet() {
  // The images are attached to the context, so they go before it is released.
  images_.clear();
  if (context_) context_->Release();
}

// An index outside the set gives null here, while Image does no range check.
CImgData* CalibrationTestSet::GetImage(int index) const {
  return index >= 0 && index < GetImageCount() ? images_[static_cast<size_t>(index)].get() : nullptr;
}

std::vector<uint16_t> CalibrationTestSet::Pixels(int k) {
  CImgData& image = Image(k);
  const uint16_t* p = image.GetPixels();
  return std::vector<uint16_t>(p, p + static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight()));
}

uint16_t CalibrationTestSet::At(int k, int x, int y) {
  CImgData& image = Image(k);
  return image.GetPixels()[static_cast<size_t>(y) * static_cast<size_t>(image.GetWidth()) + static_cast<size_t>(x)];
}

}  // namespace testsupport
