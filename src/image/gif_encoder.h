// GifEncoder: builds a looping GIF89a animation in memory from 32-bit RGBA frames. Each frame is cut
// to at most 255 colours by lowering the bits per channel with a 4 x 4 ordered dither, carries its
// own colour table (slot 0 transparent), leaves pixels unchanged since the previous frame
// transparent and is compressed with GIF's LZW.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class GifEncoder {
 public:
  // The frame header of the file: "GIF89a", the screen descriptor and the NETSCAPE2.0 loop block.
  static constexpr size_t kHeaderSize = 32;
  static constexpr int kMaxSide = 65535;

  GifEncoder() = default;
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  // Requires 1 <= width, height <= 65535 and width < 2^28 / height; allocates every table and
  // writes the header. On failure the encoder stays empty and later calls do nothing.
  bool Begin(int width, int height);
  // Adds a frame of R, G, B, A bytes (alpha unused). pitch 0 means width x 4; a negative pitch
  // reads the rows bottom-up. delay in centiseconds; maxDepth (total bits per pixel) is clamped to
  // 1..16. False when the encoder is empty or the frame could not be stored.
  bool AddFrame(const uint8_t* rgba, int delay, int maxDepth, int pitch);
  // The whole file (header, frames, trailer 0x3B); empties the encoder. Empty when nothing began.
  std::vector<uint8_t> End();
  // Frees everything.
  void Free();

  bool IsBegun() const { return m_width > 0; }
  int FrameCount() const { return m_frameCount; }
  // The depth (total bits) and number of colours of the frame added last.
  int LastDepth() const { return m_previous.depth; }
  int LastColorCount() const { return m_previous.colors; }

 private:
  struct QuantisedFrame {
    std::vector<uint32_t> pixels;
    int depth = 0;
    int colors = 0;
    int redBits = 0, greenBits = 0, blueBits = 0;
  };

  // Quantises at depth; false (the count abandoned) once 256 distinct values occur.
  bool Quantise(const uint8_t* rgba, int pitch, int depth);
  void WriteFrame(int delay);

  QuantisedFrame m_previous, m_current;
  std::vector<int16_t> m_dictionary;  // 4096 x 256: next code for (code, palette index), -1 empty
  std::vector<uint8_t> m_paletteMap;  // quantised value -> palette slot of the current frame
  std::vector<uint8_t> m_used;        // quantised values present in the current frame
  std::vector<uint32_t> m_channelTables;  // red, green, blue: dither cell x 8-bit value -> packed bits
  std::vector<uint8_t> m_codes;           // the LZW bytes of the frame being written
  std::vector<std::vector<uint8_t>> m_chunks;  // the file so far: header, then one block per frame
  int m_width = 0, m_height = 0;
  int m_frameCount = 0;
};
