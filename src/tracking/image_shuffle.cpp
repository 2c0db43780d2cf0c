// Exchanging observation times among the loaded images.
#include "tracking/image_shuffle.h"

#include <ctime>
#include <random>

#include "image/img_data.h"

// Walks through the images after the first and swaps each one's time with that of a randomly
// chosen later image, changing the image objects themselves. As the partner is never the image
// itself, the swaps form one single cycle when no image is null. With one or two images nothing is
// swapped and the result is still true.
bool ShuffleImages(const std::vector<CImgData*>& images, const std::function<void(const std::string&)>& status,
                   const ShuffleRandomFn& random) {
  const int n = static_cast<int>(images.size());
  if (n < 1 || images[0] == nullptr) {
    status("ShuffleImages: [failed] First image is NULL");
    return false;
  }
  std::mt19937 clockSeeded(static_cast<uint32_t>(std::time(nullptr)));
  const ShuffleRandomFn next = random ? random : ShuffleRandomFn([&clockSeeded] { return clockSeeded(); });
  for (int a = 1; a <= n - 2; ++a) {
    // The partner lies in a + 1 to n - 1: with five images and a = 1, the remainder 0 to 2 gives b
    // = 2 to 4.
    const int b = a + 1 + static_cast<int>(next() % static_cast<uint32_t>(n - 1 - a));
    CImgData* first = images[static_cast<size_t>(a)];
    CImgData* second = images[static_cast<size_t>(b)];
    if (first == nullptr || second == nullptr) {
      status("ShuffleImages: [failed] Image '" + std::to_string(first == nullptr ? a + 1 : b + 1) + "' not valid");
      continue;
    }
    status("ShuffleImages: Swapping " + std::to_string(a + 1) + " and " + std::to_string(b + 1));
    const double t = first->GetObsTime();
    first->SetObsTime(second->GetObsTime());
    second->SetObsTime(t);
  }
  status("ShuffleImages: Completed");
  return true;
}
