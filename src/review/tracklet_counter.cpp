// One tracklet counter per process, with its own random start.
#include "review/tracklet_counter.h"

#include <cstdio>
#include <mutex>
#include <random>

namespace {

constexpr int kTrackletStartRange = 10000;

struct TrackletCounter {
  std::mutex mutex;  // guards next
  int next = -1;     // -1 until the first name is drawn
};

TrackletCounter& Counter() {
  static TrackletCounter counter;
  return counter;
}

}  // namespace

std::string NextTrackletName() {
  TrackletCounter& counter = Counter();
  int number = 0;
  {
    std::lock_guard<std::mutex> lock(counter.mutex);
    if (counter.next < 0) {
      std::mt19937 generator(std::random_device{}());
      counter.next = std::uniform_int_distribution<int>(0, kTrackletStartRange - 1)(generator);
    }
    number = counter.next++;
  }
  char name[24];
  std::snprintf(name, sizeof name, "TR%04i", number);
  return name;
}
