// Shuffling the observation times of a loaded image set, so that real moving objects no longer
// agree with the times and a tracker run shows what it finds by chance.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CImgData;

// A plug-in's options for the shuffle step: its own output folder instead of the usual one.
struct SHUFFLE_RUN_OPTIONS {
  uint8_t Override_Output_Dir = 0;
  std::string Path_Output_Dir;
};

// Random values for the shuffle; the run's default is a generator seeded from the clock.
using ShuffleRandomFn = std::function<uint32_t()>;

// Keeps the first image's time and gives images 2 ... N a random cyclic arrangement of their
// times in which none keeps its own (for a = 1 ... N - 2, a is exchanged with a later image).
// Writes a time-stamped status line per exchange and "ShuffleImages: Completed". False without a
// first image.
bool ShuffleImages(const std::vector<CImgData*>& images, const std::function<void(const std::string&)>& status,
                   const ShuffleRandomFn& random = {});
