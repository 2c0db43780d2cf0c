// The tracklet-name counter and its process-wide instance.
#include "review/tracklet_counter.h"

#include <cstdio>
#include <random>

namespace {

// Hands out names from one running number, drawn on the first call of Next rather than at
// construction.
int DrawStart() {
  std::random_device seed;
  std::mt19937 generator(seed());
  return std::uniform_int_distribution<int>(0, 9999)(generator);
}

}  // namespace

TrackletCounter::TrackletCounter(std::function<int()> firstDraw)
    : firstDraw_(firstDraw ? std::move(firstDraw) : std::function<int()>(DrawStart)) {}

std::string TrackletCounter::Next() {
  int number = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!next_) next_ = firstDraw_();
    // Read and stepped under one lock, so two threads cannot get the same number: a first draw of
    // 42 gives TR0042 and leaves 43.
    number = (*next_)++;
  }
  char name[24];
  std::snprintf(name, sizeof name, "TR%04i", number);
  return name;
}

TrackletCounter& ProcessTrackletCounter() {
  static TrackletCounter counter;
  return counter;
}
