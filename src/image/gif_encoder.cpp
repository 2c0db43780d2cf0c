// The animated GIF encoder: depth search with ordered dithering, per-frame colour tables,
// transparent unchanged pixels and GIF LZW with 255-byte sub-blocks.
#include "image/gif_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

#include "core/little_endian.h"

namespace {

constexpr int kMaxDepth = 16;
constexpr int kValueCount = 65537;  // quantised values 0..65535, one spare as the record keeps
constexpr int kMaxCode = 4096;
constexpr int kPaletteSlots = 256;

// Bits of red, green and blue for a total depth 0..16 (16 is 5-6-5, 8 is 3-3-2).
constexpr std::array<int, 17> kRedBits = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
constexpr std::array<int, 17> kGreenBits = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6};
constexpr std::array<int, 17> kBlueBits = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5};

// The 4 x 4 ordered dither, row-major, in 16-bit units.
constexpr std::array<uint32_t, 16> kDither = {0 * 4096,  8 * 4096, 2 * 4096,  10 * 4096, 12 * 4096, 4 * 4096,
                                              14 * 4096, 6 * 4096, 3 * 4096,  11 * 4096, 1 * 4096,  9 * 4096,
                                              15 * 4096, 7 * 4096, 13 * 4096, 5 * 4096};

// The factor that scales an 8-bit channel to 16 bits before it is cut to `bits` top bits, computed
// in single precision: 0, 129, 193, 225, 241, 249, 253 for 0..6 bits.
uint32_t ChannelScale(int bits) {
  const float top = 255.0f - static_cast<float>((1 << (8 - bits)) - 1);
  return static_cast<uint32_t>(top / 255.0f * 257.0f);
}

// For each of the 16 dither cells and each 8-bit value (cell x 256 + value): the channel's
// quantised value already moved to its place in the packed value.
constexpr size_t kChannelTableSize = 16 * 256;

void FillChannelTable(uint32_t* table, int bits, int shift) {
  const uint32_t scale = ChannelScale(bits);
  for (size_t cell = 0; cell < 16; ++cell) {
    const uint32_t dither = kDither[cell] >> bits;
    for (uint32_t c = 0; c < 256; ++c) {
      const uint32_t level = std::min<uint32_t>(c * scale + dither, 65535) >> (16 - bits);
      table[cell * 256 + c] = level << shift;
    }
  }
}

// A b-bit channel value widened to 8 bits by repeating its bits.
uint8_t ExpandChannel(uint32_t value, int bits) {
  if (bits == 0) return 0;
  const uint32_t high = value << (8 - bits);
  return static_cast<uint8_t>((high | (high >> bits) | (high >> (2 * bits)) | (high >> (3 * bits))) & 0xFF);
}

// Codes packed least-significant bit first.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
  void Put(uint32_t code, int width) {
    m_bits |= static_cast<uint64_t>(code) << m_count;
    m_count += width;
    while (m_count >= 8) {
      m_bytes.push_back(static_cast<uint8_t>(m_bits & 0xFF));
      m_bits >>= 8;
      m_count -= 8;
    }
  }
  void Flush() {
    if (m_count > 0) m_bytes.push_back(static_cast<uint8_t>(m_bits & 0xFF));
    m_bits = 0;
    m_count = 0;
  }

 private:
  std::vector<uint8_t>& m_bytes;
  uint64_t m_bits = 0;
  int m_count = 0;
};

int BitLength(int value) { return std::bit_width(static_cast<unsigned>(value)); }

}  // namespace

bool GifEncoder::Begin(int width, int height) {
  Free();
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) return false;
  if (width >= (1 << 28) / height) return false;
  try {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    m_previous = QuantisedFrame{};
    m_current = QuantisedFrame{};
    m_previous.pixels.assign(pixels, 0);
    m_current.pixels.assign(pixels, 0);
    m_dictionary.assign(static_cast<size_t>(kMaxCode) * kPaletteSlots, -1);
    m_paletteMap.assign(kValueCount, 0);
    m_used.assign(kValueCount, 0);
    m_channelTables.assign(3 * kChannelTableSize, 0);
    // The LZW data of a frame: at most 12 bits per pixel and the codes around them.
    m_codes.reserve(pixels * 3 / 2 + 1076);

    ByteWriter header;
    header.WriteBytes("GIF89a", 6);
    header.Write<uint16_t>(static_cast<uint16_t>(width));
    header.Write<uint16_t>(static_cast<uint16_t>(height));
    const uint8_t screen[] = {0x70, 0x00, 0x00};  // no global table, 8-bit resolution; background 0; aspect 0
    header.WriteBytes(screen, sizeof screen);
    const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E',
                            '2',  '.',  '0',  0x03, 0x01, 0x00, 0x00, 0x00};  // loop for ever
    header.WriteBytes(loop, sizeof loop);
    m_chunks.push_back(header.Take());
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  m_width = width;
  m_height = height;
  m_frameCount = 0;
  return true;
}

bool GifEncoder::Quantise(const uint8_t* rgba, int pitch, int depth) {
  const int redBits = kRedBits[static_cast<size_t>(depth)];
  const int greenBits = kGreenBits[static_cast<size_t>(depth)];
  const int blueBits = kBlueBits[static_cast<size_t>(depth)];
  uint32_t* red = m_channelTables.data();
  uint32_t* green = red + kChannelTableSize;
  uint32_t* blue = green + kChannelTableSize;
  FillChannelTable(red, redBits, 0);
  FillChannelTable(green, greenBits, redBits);
  FillChannelTable(blue, blueBits, redBits + greenBits);

  std::fill(m_used.begin(), m_used.end(), 0);
  int colors = 0;
  uint32_t* out = m_current.pixels.data();
  for (int y = 0; y < m_height; ++y) {
    const uint8_t* row = rgba + static_cast<ptrdiff_t>(y) * pitch;
    const size_t cellRow = static_cast<size_t>(y & 3) * 4 * 256;
    for (int x = 0; x < m_width; ++x) {
      const size_t cell = cellRow + static_cast<size_t>(x & 3) * 256;
      const uint8_t* p = row + static_cast<size_t>(x) * 4;
      const uint32_t value = red[cell + p[0]] + green[cell + p[1]] + blue[cell + p[2]];
      if (!m_used[value]) {
        m_used[value] = 1;
        if (++colors >= kPaletteSlots) return false;
      }
      *out++ = value;
    }
  }
  m_current.depth = depth;
  m_current.colors = colors;
  m_current.redBits = redBits;
  m_current.greenBits = greenBits;
  m_current.blueBits = blueBits;
  return true;
}

bool GifEncoder::AddFrame(const uint8_t* rgba, int delay, int maxDepth, int pitch) {
  if (!IsBegun() || rgba == nullptr) return false;
  maxDepth = std::clamp(maxDepth, 1, kMaxDepth);
  if (pitch == 0) pitch = m_width * 4;
  const uint8_t* first = rgba;
  if (pitch < 0) first = rgba + static_cast<ptrdiff_t>(-pitch) * (m_height - 1);

  int depth = std::min(maxDepth, m_previous.depth + 160 / std::max(1, m_previous.colors));
  // At one bit (green only) a frame has at most two colours, so the search ends there.
  while (!Quantise(first, pitch, depth)) --depth;
  try {
    WriteFrame(delay);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::swap(m_previous, m_current);
  ++m_frameCount;
  return true;
}

void GifEncoder::WriteFrame(int delay) {
  const QuantisedFrame& cur = m_current;
  const QuantisedFrame& prev = m_previous;

  // Colour table: slot 0 transparent black, then each used value in increasing order.
  const int colors = cur.colors;
  const int n = std::max(2, BitLength(colors));  // ceil(log2(colors + 1))
  const size_t tableEntries = size_t{1} << n;
  std::vector<uint8_t> table(3 * tableEntries, 0);
  const uint32_t valueCount = uint32_t{1} << cur.depth;
  const uint32_t redMask = (1u << cur.redBits) - 1, greenMask = (1u << cur.greenBits) - 1;
  int slot = 1;
  for (uint32_t v = 0; v < valueCount; ++v) {
    if (!m_used[v]) continue;
    m_paletteMap[v] = static_cast<uint8_t>(slot);
    uint8_t* rgb = &table[3 * static_cast<size_t>(slot)];
    rgb[0] = ExpandChannel(v & redMask, cur.redBits);
    rgb[1] = ExpandChannel((v >> cur.redBits) & greenMask, cur.greenBits);
    rgb[2] = ExpandChannel(v >> (cur.redBits + cur.greenBits), cur.blueBits);
    ++slot;
  }

  const size_t pixelCount = cur.pixels.size();
  ByteWriter block;
  const uint8_t control[] = {0x21, 0xF9, 0x04, 0x05};  // do not dispose; transparent colour present
  block.WriteBytes(control, sizeof control);
  block.Write<uint16_t>(static_cast<uint16_t>(std::clamp(delay, 0, 65535)));
  const uint8_t controlEnd[] = {0x00, 0x00};  // transparent index 0, terminator
  block.WriteBytes(controlEnd, sizeof controlEnd);
  block.Write<uint8_t>(0x2C);
  block.Write<uint16_t>(0);
  block.Write<uint16_t>(0);
  block.Write<uint16_t>(static_cast<uint16_t>(m_width));
  block.Write<uint16_t>(static_cast<uint16_t>(m_height));
  block.Write<uint8_t>(static_cast<uint8_t>(0x80 | (n - 1)));
  block.WriteBytes(table.data(), table.size());
  block.Write<uint8_t>(static_cast<uint8_t>(n));

  // LZW over the slots, row by row; unchanged pixels are slot 0 when the bit counts match.
  const bool sameBits =
      cur.redBits == prev.redBits && cur.greenBits == prev.greenBits && cur.blueBits == prev.blueBits;
  const uint32_t* pixels = cur.pixels.data();
  const uint32_t* before = prev.pixels.data();
  auto slotAt = [&](size_t i) -> int {
    if (sameBits && pixels[i] == before[i]) return 0;
    return m_paletteMap[pixels[i]];
  };

  std::vector<uint8_t>& codes = m_codes;
  codes.clear();
  CodeWriter writer(codes);
  const int clearCode = 1 << n;
  const int endCode = clearCode + 1;
  const int firstFree = clearCode + 2;
  int nextCode = firstFree;
  std::fill(m_dictionary.begin(), m_dictionary.end(), int16_t{-1});
  writer.Put(static_cast<uint32_t>(clearCode), BitLength(nextCode - 1));
  int current = slotAt(0);
  for (size_t i = 1; i < pixelCount; ++i) {
    const int index = slotAt(i);
    int16_t& entry = m_dictionary[static_cast<size_t>(current) * kPaletteSlots + static_cast<size_t>(index)];
    if (entry >= 0) {
      current = entry;
      continue;
    }
    writer.Put(static_cast<uint32_t>(current), BitLength(nextCode - 1));
    if (nextCode == kMaxCode) {
      writer.Put(static_cast<uint32_t>(clearCode), 12);
      std::fill(m_dictionary.begin(), m_dictionary.end(), int16_t{-1});
      nextCode = firstFree;
    } else {
      entry = static_cast<int16_t>(nextCode++);
    }
    current = index;
  }
  writer.Put(static_cast<uint32_t>(current), std::min(BitLength(nextCode - 1), 12));
  writer.Put(static_cast<uint32_t>(endCode), std::min(BitLength(nextCode), 12));
  writer.Flush();

  // The frame's chunk at its exact size: the blocks above, the data in sub-blocks, the terminator.
  const std::vector<uint8_t>& head = block.Bytes();
  std::vector<uint8_t> bytes;
  bytes.reserve(head.size() + codes.size() + (codes.size() + 254) / 255 + 1);
  bytes.insert(bytes.end(), head.begin(), head.end());
  for (size_t at = 0; at < codes.size(); at += 255) {
    const size_t size = std::min<size_t>(255, codes.size() - at);
    bytes.push_back(static_cast<uint8_t>(size));
    bytes.insert(bytes.end(), codes.begin() + static_cast<ptrdiff_t>(at), codes.begin() + static_cast<ptrdiff_t>(at + size));
  }
  bytes.push_back(0x00);
  m_chunks.push_back(std::move(bytes));
}

std::vector<uint8_t> GifEncoder::End() {
  std::vector<uint8_t> file;
  if (!IsBegun()) return file;
  size_t total = 1;
  for (const auto& chunk : m_chunks) total += chunk.size();
  file.reserve(total);
  for (const auto& chunk : m_chunks) file.insert(file.end(), chunk.begin(), chunk.end());
  file.push_back(0x3B);
  Free();
  return file;
}

void GifEncoder::Free() {
  m_previous = QuantisedFrame{};
  m_current = QuantisedFrame{};
  std::vector<int16_t>().swap(m_dictionary);
  std::vector<uint8_t>().swap(m_paletteMap);
  std::vector<uint8_t>().swap(m_used);
  std::vector<uint32_t>().swap(m_channelTables);
  std::vector<uint8_t>().swap(m_codes);
  std::vector<std::vector<uint8_t>>().swap(m_chunks);
  m_width = m_height = 0;
  m_frameCount = 0;
}
