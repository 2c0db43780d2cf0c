// Reading GIF files written by the program with independent tools: Pillow decodes the frames
// (tests/data/image/gif_decode.py) and gifsicle reports the blocks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct DecodedGif {
  int width = 0, height = 0;
  std::optional<int> loop;  // NETSCAPE2.0 loop count; 0 = for ever
  struct Frame {
    int delayMs = 0;
    std::vector<uint8_t> rgb;  // as shown (over the frames before it), R, G, B per pixel, row by row
  };
  std::vector<Frame> frames;
};

// The file decoded by Pillow; no value (with a test failure added) when the decoder failed.
std::optional<DecodedGif> DecodeGifWithPillow(const std::filesystem::path& gif);
// The distinct stored indices of frame k and its transparent index (-1 when none), read by Pillow
// from the frame cut out by gifsicle; no value when a tool failed.
struct StoredFrameIndices {
  std::vector<int> indices;
  int transparent = -1;
};
std::optional<StoredFrameIndices> StoredIndicesOfFrame(const std::filesystem::path& gif, int frame);
// `gifsicle --info --color-info` of the file; empty (with a test failure) when it failed.
std::string GifsicleInfo(const std::filesystem::path& gif);
// How often `needle` occurs in `text`.
int CountOccurrences(const std::string& text, const std::string& needle);

}  // namespace testsupport
