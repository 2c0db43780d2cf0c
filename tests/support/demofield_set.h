// The sample image set samples/demofield (twelve 512 x 512 frames) loaded into one processor-only
// compute context as the program loads a set: every frame an image object in its slot, the first
// holding the frame table. Also the truth of its movers.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "compute/gpu_context.h"
#include "image/img_data.h"

namespace testsupport {

class DemoFieldSet {
 public:
  static constexpr int kFrames = 12;
  static constexpr int kSide = 512;

  // Loads the frames; throws when one does not load.
  DemoFieldSet();
  DemoFieldSet(const DemoFieldSet&) = delete;
  DemoFieldSet& operator=(const DemoFieldSet&) = delete;

  std::vector<CImgData*> Images() const;
  CImgData& Frame(int k) const { return *frames_[static_cast<size_t>(k)]; }
  // Position of mover `mover` (0 = A) in frame k from the truth file.
  void MoverPosition(int mover, int k, int* x, int* y) const;

 private:
  GpuContext context_;
  std::vector<std::unique_ptr<CImgData>> frames_;
  nlohmann::json truth_;
};

}  // namespace testsupport
