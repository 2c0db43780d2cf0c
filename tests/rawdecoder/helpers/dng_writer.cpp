/*
 * Builds a little-endian TIFF structure in memory and writes it to disk in one go. The layout is
 * an 8-byte header, the main directory, the EXIF directory and then the pixels as one strip. Ifd
 * collects tagged values, reports its serialized size and appends itself to the output. WriteDng
 * fills both directories with placeholder offsets, computes the real ones from the sizes, patches
 * them in and only then serializes, so Size and Serialize must agree to the byte.
 */
#include "rawdecoder/helpers/dng_writer.h"

#include <cstdio>
#include <memory>

namespace rawtest {
namespace {

enum Type : uint16_t { kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kSRational = 10 };

// One directory entry. The count is in values, not bytes: a single rational has count 1 and eight
// bytes.
struct Entry {
  uint16_t tag;
  uint16_t type;
  uint32_t count;
  std::vector<uint8_t> bytes;
};

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  // Low byte first, to match the "II" mark at the start of the file.
  b.push_back(v & 0xff);
  b.push_back(v >> 8);
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}

class Ifd {
 public:
  void Add(uint16_t tag, uint16_t type, uint32_t count, std::vector<uint8_t> bytes) {
    // Nothing sorts the entries, so callers must add tags in ascending order.
    entries_.push_back({tag, type, count, std::move(bytes)});
  }
  void Short(uint16_t tag, std::vector<uint16_t> v) {
    std::vector<uint8_t> b;
    for (auto x : v) Put16(b, x);
    Add(tag, kShort, v.size(), b);
  }
  void Long(uint16_t tag, uint32_t v) {
    std::vector<uint8_t> b;
    Put32(b, v);
    Add(tag, kLong, 1, b);
  }
  void Ascii(uint16_t tag, const std::string& s) {
    std::vector<uint8_t> b(s.begin(), s.end());
    // The terminating NUL is part of an ASCII value and is included in its count.
    b.push_back(0);
    Add(tag, kAscii, b.size(), b);
  }
  void Rational(uint16_t tag, uint16_t type, std::vector<int64_t> numDen) {
    std::vector<uint8_t> b;
    // The 64-bit input holds both unsigned 32-bit and negative values; the cast keeps the two's
    // complement bits, so -1000 is stored as 0xFFFFFC18.
    for (auto x : numDen) Put32(b, static_cast<uint32_t>(x));
    Add(tag, type, numDen.size() / 2, b);
  }
  size_t Size() const {
    // Entry count, 12 bytes per entry and the next-directory offset. The EXIF directory has 5
    // entries, so 66 bytes, plus three 8-byte rationals and, with the default date, 20 bytes of
    // text: 110.
    size_t n = 2 + 12 * entries_.size() + 4;
    for (auto& e : entries_)
      if (e.bytes.size() > 4) n += (e.bytes.size() + 1) & ~size_t(1);
    return n;
  }
  // Patches a four-byte value written earlier (offsets known only once sizes are).
  void SetLong(uint16_t tag, uint32_t v) {
    for (auto& e : entries_)
      if (e.tag == tag) {
        // Type and count stay as they were, so the tag must have been added with Long. The value
        // remains four bytes and Size does not change.
        e.bytes.clear();
        Put32(e.bytes, v);
      }
  }
  void Serialize(std::vector<uint8_t>& out) const {
    const size_t base = out.size();
    // Position of the first value stored after the entry table. Offsets count from the start of
    // out, so out must hold the file from its first byte.
    size_t extra = base + 2 + 12 * entries_.size() + 4;
    std::vector<uint8_t> tail;
    Put16(out, entries_.size());
    for (auto& e : entries_) {
      Put16(out, e.tag);
      Put16(out, e.type);
      Put32(out, e.count);
      if (e.bytes.size() <= 4) {
        std::vector<uint8_t> v = e.bytes;
        // Short values sit in the entry itself, left-aligned and filled up with zeros.
        v.resize(4, 0);
        out.insert(out.end(), v.begin(), v.end());
      } else {
        Put32(out, extra + tail.size());
        tail.insert(tail.end(), e.bytes.begin(), e.bytes.end());
        // Keeps every offset even. Size rounds in the same way; changing one alone would shift the
        // EXIF and strip offsets.
        if (tail.size() & 1) tail.push_back(0);
      }
    }
    // No further directory is chained after this one.
    Put32(out, 0);
    out.insert(out.end(), tail.begin(), tail.end());
  }

 private:
  std::vector<Entry> entries_;  // in ascending tag order, as TIFF wants
};

uint8_t CfaCode(char letter) { return letter == 'R' ? 0 : letter == 'G' ? 1 : 2; }

}  // namespace

std::vector<uint16_t> MakeScene(int width, int height, uint16_t white) {
  std::vector<uint16_t> v(static_cast<size_t>(width) * height);
  // The remainder plus 50 lies between 50 and white - 51, so 50 to 4044 for a white of 4095. The
  // white level must be above 100 for the modulus to be positive. Pixel (0, 0) is 250 and (0, 1)
  // is 200 + 11 + 13 * 29 + 50 = 638.
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      v[static_cast<size_t>(r) * width + c] =
          static_cast<uint16_t>((200 + 37 * r + 11 * c + ((r * 7 + c * 13) % 17) * 29) % (white - 100) + 50);
  return v;
}

bool WriteDng(const std::string& path, const DngFixture& s) {
  // Pixels given by the caller must number width * height; the strip length is taken from the
  // vector, the dimensions from the fixture.
  std::vector<uint16_t> pixels = s.pixels.empty() ? MakeScene(s.width, s.height, s.white) : s.pixels;
  const uint32_t stripBytes = static_cast<uint32_t>(pixels.size() * 2);

  Ifd ifd0;
  ifd0.Long(254, 0);                           // full-resolution image
  ifd0.Long(256, s.width);
  ifd0.Long(257, s.height);
  ifd0.Short(258, {16});
  ifd0.Short(259, {1});                        // uncompressed
  ifd0.Short(262, {32803});                    // colour filter array
  ifd0.Ascii(271, s.make);
  ifd0.Ascii(272, s.model);
  ifd0.Long(273, 0);                           // strip offset, patched below
  ifd0.Short(274, {1});
  ifd0.Short(277, {1});
  ifd0.Long(278, s.height);
  ifd0.Long(279, stripBytes);
  ifd0.Short(284, {1});
  ifd0.Ascii(306, s.dateTime);
  ifd0.Short(33421, {2, 2});
  // Reads four letters of the pattern; a letter other than R or G is written as blue.
  ifd0.Add(33422, kByte, 4, {CfaCode(s.cfa[0]), CfaCode(s.cfa[1]), CfaCode(s.cfa[2]), CfaCode(s.cfa[3])});
  ifd0.Long(34665, 0);                         // EXIF IFD offset, patched below
  ifd0.Add(50706, kByte, 4, {1, 4, 0, 0});
  ifd0.Ascii(50708, s.make + " " + s.model);
  ifd0.Short(50714, {s.black});
  ifd0.Long(50717, s.white);
  // The signed type is needed for the negative numerators; the first triple is 0.9, -0.1, -0.05.
  ifd0.Rational(50721, kSRational, {9000, 10000, -1000, 10000, -500, 10000,
                                    -3000, 10000, 11000, 10000, 1500, 10000,
                                    -500, 10000, 1500, 10000, 7000, 10000});
  ifd0.Rational(50728, kRational, {1, 2, 1, 1, 2, 3});
  ifd0.Short(50778, {21});

  Ifd exif;
  exif.Rational(33434, kRational, {s.exposure[0], s.exposure[1]});
  exif.Rational(33437, kRational, {s.fNumber[0], s.fNumber[1]});
  exif.Short(34855, {s.iso});
  exif.Ascii(36867, s.dateTime);
  exif.Rational(37386, kRational, {s.focalLength[0], s.focalLength[1]});

  // The main directory starts at byte 8, so the next one begins right after its size, and the
  // strip follows that.
  const uint32_t exifOffset = 8 + ifd0.Size();
  const uint32_t stripOffset = exifOffset + exif.Size();
  ifd0.SetLong(34665, exifOffset);
  ifd0.SetLong(273, stripOffset);

  std::vector<uint8_t> out = {'I', 'I', 42, 0};
  Put32(out, 8);
  ifd0.Serialize(out);
  exif.Serialize(out);
  for (auto p : pixels) Put16(out, p);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) return false;
  // The flush brings out errors of buffered writes, such as a full disk, while they can still be
  // returned; the result of fclose is dropped by the pointer.
  return std::fwrite(out.data(), 1, out.size(), f.get()) == out.size() && std::fflush(f.get()) == 0;
}

}  // namespace rawtest
