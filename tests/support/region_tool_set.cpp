/*
 * Backs the region tools' host with images that point into one shared buffer, one plane per image.
 * Add fills the planes in order, and later edits through an image change that buffer directly.
 * Undo and redo each hold a copy of one image's pixels with its index, where -1 means nothing is
 * held.
 */
#include "support/region_tool_set.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "support/scoped_compute_host.h"

namespace testsupport {

std::vector<uint16_t> ThirdsSky(int side, int base, int step) {
  std::vector<uint16_t> pixels(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // 7 and 13 both leave 1 when divided by 3, so the level follows (x + y) % 3. With base 1000
      // and step 20, x = 2 and y = 3 give 53 % 3 = 2, hence 1040.
      pixels[static_cast<size_t>(y) * side + x] = static_cast<uint16_t>(base + step * ((x * 7 + y * 13) % 3));
    }
  }
  return pixels;
}

RandomSource LcgRandom(uint32_t seed) {
  // The state is shared, so copies of the returned function continue one sequence.
  auto state = std::make_shared<uint32_t>(seed & 0x7FFFFFFFu);
  return [state] {
    *state = (*state * 1103515245u + 12345u) & 0x7FFFFFFFu;
    return static_cast<int>(*state);
  };
}

RegionToolSet::RegionToolSet(int width, int height, int slots) : width_(width), height_(height) {
  ScopedComputeHost compute(0, 0, 2);
  context_.Init(static_cast<uint64_t>(width) * height * slots * 2, slots, width, height, true, false);
}

RegionToolSet::~RegionToolSet() = default;

void RegionToolSet::Add(const std::vector<uint16_t>& pixels) {
  const size_t plane = static_cast<size_t>(width_) * height_;
  // images_.size() is the next free plane only until the new image is appended below. The caller
  // must pass at least width x height pixels and stay within the slot count.
  uint16_t* slot = context_.GetHostBuffer() + plane * images_.size();
  std::memcpy(slot, pixels.data(), plane * sizeof(uint16_t));
  auto& image = images_.emplace_back(std::make_unique<CImgData>());
  image->AttachBuffer(&context_);
  image->SetSize(width_, height_);
  image->SetPixels(slot);
  context_.RefreshGlobalBuffer();
}

CImgData* RegionToolSet::GetImage(int index) {
  if (index < 0 || index >= GetImageCount()) return nullptr;
  return images_[static_cast<size_t>(index)].get();
}

std::vector<uint16_t> RegionToolSet::Pixels(int index) const {
  const uint16_t* p = images_[static_cast<size_t>(index)]->GetPixels();
  return std::vector<uint16_t>(p, p + static_cast<size_t>(width_) * height_);
}

uint16_t RegionToolSet::At(int index, int x, int y) const {
  return images_[static_cast<size_t>(index)]->GetPixels()[static_cast<size_t>(y) * width_ + x];
}

void RegionToolSet::SaveUndo(int index) {
  redoIndex_ = -1;
  undoIndex_ = index;
  undo_ = Pixels(index);
}

bool RegionToolSet::Undo() {
  if (undoIndex_ < 0) return false;
  // The changed pixels are saved before they are overwritten, or Redo would have nothing to bring
  // back.
  redo_ = Pixels(undoIndex_);
  std::copy(undo_.begin(), undo_.end(), images_[static_cast<size_t>(undoIndex_)]->GetPixels());
  redoIndex_ = undoIndex_;
  return true;
}

bool RegionToolSet::Redo() {
  if (redoIndex_ < 0) return false;
  std::copy(redo_.begin(), redo_.end(), images_[static_cast<size_t>(redoIndex_)]->GetPixels());
  return true;
}

}  // namespace testsupport
