/*
 * Sets up a global buffer and attaches one image to it, so the buffer must be initialised first.
 */
#include "support/image_harness.h"

#include <cstdint>

namespace testsupport {

ImageHarness::ImageHarness(int width, int height, int slots) {
  // Widened before multiplying, so large planes do not overflow int.
  const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * slots * sizeof(uint16_t);
  context_.Init(bytes, slots, width, height, true, false);
  image_.AttachBuffer(&context_);
}

std::vector<uint16_t> ImageHarness::Pixels() const {
  const uint16_t* p = image_.GetPixels();
  // Without pixels the result is an empty vector.
  if (!p) return {};
  return std::vector<uint16_t>(p, p + static_cast<size_t>(image_.GetWidth()) * image_.GetHeight());
}

platform::ChildResult RunFitsverify(const std::string& path) {
  return platform::ChildProcess::Run({"fitsverify", "-q", path});
}

}  // namespace testsupport
