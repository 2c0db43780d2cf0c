// The sample image set in a processor-only context.
#include "support/demofield_set.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace testsupport {

DemoFieldSet::DemoFieldSet() {
  // The samples folder is expected beside the tests folder.
  const std::filesystem::path folder = std::filesystem::path(testsupport::TestsDir()).parent_path() / "samples";
  std::ifstream truth(folder / "demofield_truth.json");
  truth_ = nlohmann::json::parse(truth);
  {
    // The compute host setting covers only Init and ends with this block, before any frame is
    // loaded.
    ScopedComputeHost compute(0, 0, 2);
    // The first factor makes the product 64-bit: 512 x 512 x 12 x 2 = 6,291,456.
    if (!context_.Init(uint64_t{kSide} * kSide * kFrames * 2, kFrames, kSide, kSide, true, false)) {
      throw std::runtime_error("demofield context");
    }
  }
  for (int k = 0; k < kFrames; ++k) {
    auto image = std::make_unique<CImgData>();
    image->AttachBuffer(&context_);
    char name[32];
    std::snprintf(name, sizeof name, "frame%03d.fit", k);
    if (image->Load((folder / "demofield" / name).string(), k, true, false) != IMG_LOAD_OK) {
      throw std::runtime_error(std::string("demofield ") + name);
    }
    frames_.push_back(std::move(image));
  }
  // Frame 0 must have its table before the loop, which stores every image into it, frame 0
  // included. The global buffer is refreshed once all frames are in.
  frames_[0]->AllocFrameTable(kFrames);
  for (int k = 0; k < kFrames; ++k) frames_[static_cast<size_t>(k)]->StoreAsFrame(frames_[0].get(), k);
  context_.RefreshGlobalBuffer();
}

// The pointers stay owned by this object and end with it.
std::vector<CImgData*> DemoFieldSet::Images() const {
  std::vector<CImgData*> images;
  for (const auto& frame : frames_) images.push_back(frame.get());
  return images;
}

// Both indices must exist in the truth file, since the const operator[] of the JSON library does
// not check them.
void DemoFieldSet::MoverPosition(int mover, int k, int* x, int* y) const {
  const nlohmann::json& frame = truth_["movers"][static_cast<size_t>(mover)]["frames"][static_cast<size_t>(k)];
  *x = frame["x"].get<int>();
  *y = frame["y"].get<int>();
}

}  // namespace testsupport
