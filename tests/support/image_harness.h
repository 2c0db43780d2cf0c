// An image object over a processor-only global buffer of its own, for tests that load and save
// images, and fitsverify as the independent check of written files.
#pragma once

#include <string>
#include <vector>

#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "platform/child_process.h"

namespace testsupport {

class ImageHarness {
 public:
  // A global buffer of `slots` planes of width x height 16-bit pixels; the image is attached.
  ImageHarness(int width, int height, int slots = 1);
  ImageHarness(const ImageHarness&) = delete;
  ImageHarness& operator=(const ImageHarness&) = delete;

  CImgData& image() { return image_; }
  GpuContext& context() { return context_; }
  int Load(const std::string& path, int slot = 0, bool allowLinear = false, bool allowSecondOrder = false) {
    return image_.Load(path, slot, allowLinear, allowSecondOrder);
  }
  // The loaded image's pixels as a vector.
  std::vector<uint16_t> Pixels() const;

 private:
  GpuContext context_;
  CImgData image_;
};

// Runs fitsverify quietly on the file; its exit status is the number of errors and warnings.
platform::ChildResult RunFitsverify(const std::string& path);

}  // namespace testsupport
