#include "support/tracker_search_set.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "compute/settings_gpu.h"
#include "support/scoped_compute_host.h"
#include "support/star_field.h"

namespace testsupport {

SearchTestSet::SearchTestSet(const SearchSetOptions& options) : options_(options) {
  const int w = options.width, h = options.height, n = options.frames;
  {
    ScopedComputeHost host(GPU_BACKEND_NONE, 0, options.threads);
    const uint64_t bytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * static_cast<uint64_t>(n) * 2;
    if (!context_.Init(bytes, n, w, h, false, false)) throw std::runtime_error("context");
  }
  reference_.AttachBuffer(&context_);
  reference_.SetSize(w, h);
  reference_.AllocFrameTable(n);
  const double tRef = ReferenceTime();
  for (int k = 0; k < n; ++k) {
    uint16_t* plane = context_.GetHostBuffer() + static_cast<size_t>(k) * w * h;
    StarFieldOptions field;
    field.width = w;
    field.height = h;
    field.sky = options.sky;
    field.noise = options.noise;
    field.seed = options.seed + static_cast<uint32_t>(k);
    std::vector<SyntheticStar> stars;
    if (options.mover) {
      const MovingSource& m = *options.mover;
      const double dt = MidTime(k) - tRef;
      stars.push_back({m.x + m.vx * dt + 0.5, m.y + m.vy * dt + 0.5, m.flux, m.sigma});
    }
    const std::vector<uint16_t> pixels = RenderStarField(field, stars);
    std::memcpy(plane, pixels.data(), pixels.size() * sizeof(uint16_t));
    IMG_FRAME_ENTRY& entry = reference_.GetFrameTable()[k];
    entry = IMG_FRAME_ENTRY{plane, k * options.spacing, options.exposure, 0, 0};
  }
  context_.RefreshGlobalBuffer();
}

double SearchTestSet::MidTime(int k) const { return k * options_.spacing + options_.exposure / 2; }

double SearchTestSet::ReferenceTime() const { return (MidTime(0) + MidTime(options_.frames - 1)) / 2; }

void RecordingSearchHost::SetProgress(int index, int count) {
  (void)count;
  position_ = index;
  const int after = abortAfter_.load();
  if (after >= 0 && index > after) abort_ = true;
}

void RecordingSearchHost::SetProgressText(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  texts_.push_back(text);
}

void RecordingSearchHost::SetProgressStatus(int index, int count, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  texts_.push_back(text + " (" + std::to_string(index + 1) + "/" + std::to_string(count) + ")");
}

void RecordingSearchHost::PostStackingComplete(int64_t stage, int64_t value) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posts_.emplace_back(stage, value);
  }
  posted_.notify_all();
}

std::vector<std::pair<int64_t, int64_t>> RecordingSearchHost::WaitForPosts(size_t count) {
  std::unique_lock<std::mutex> lock(mutex_);
  posted_.wait_for(lock, std::chrono::seconds(60), [&] { return posts_.size() >= count; });
  return posts_;
}

std::vector<std::string> RecordingSearchHost::Texts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return texts_;
}

}  // namespace testsupport
