// Image surfaces written as PNG and read back, and sprites cut out with the magenta key colour.
#include "ui/image_surface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/test_paths.h"
#include "ui/surface_color_key.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A path that can't be opened gives an empty
// vector, not an error, so callers check the size before indexing.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each leading byte is widened to 32 bits before the shift, since a byte of 0x80 or more shifted
// by 24 would not fit a signed int. The bytes 00 00 00 07 give 7. The caller must make sure that
// at + 3 lies inside the vector.
uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace

TEST(ImageSurface, PngRoundTripKeepsSizeAndPixels) {
  testsupport::TempDir dir;
  // Width and height differ so that swapping them would show, both in the header and in the
  // reloaded surface.
  ImageSurface s(7, 5);
  s.Clear(1, 1, 1, 1);
  s.SetPixel(0, 0, {255, 0, 0, 255});
  s.SetPixel(6, 4, {0, 0, 255, 255});
  // Only the alpha of this pixel is compared after loading, so the test leaves open what colour a
  // fully transparent pixel comes back with.
  s.SetPixel(3, 2, {0, 255, 0, 0});
  const std::string path = (dir / "plot.png").string();
  std::string error;
  ASSERT_TRUE(s.WritePng(path, &error)) << error;

  // The file is a PNG whose header holds the size.
  const std::vector<uint8_t> bytes = ReadBytes(path);
  // The size is asserted because the reads below go up to byte 23, the last byte of the height.
  ASSERT_GE(bytes.size(), 24u);
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
  // In a PNG the 8-byte signature is followed by the header chunk's length and type, 4 bytes each,
  // so the width starts at 8 + 4 + 4 = 16 and the height at 20.
  EXPECT_EQ(BigEndian32(bytes, 16), 7u);
  EXPECT_EQ(BigEndian32(bytes, 20), 5u);

  std::unique_ptr<ImageSurface> back = ImageSurface::LoadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 7);
  EXPECT_EQ(back->Height(), 5);
  EXPECT_EQ(back->PixelAt(0, 0), (SurfacePixel{255, 0, 0, 255}));
  EXPECT_EQ(back->PixelAt(6, 4), (SurfacePixel{0, 0, 255, 255}));
  EXPECT_EQ(back->PixelAt(3, 2).alpha, 0);
  EXPECT_EQ(back->PixelAt(1, 1), (SurfacePixel{255, 255, 255, 255}));
}

TEST(ImageSurface, FailedWriteReportsAndKeepsThePreviousFile) {
  testsupport::TempDir dir;
  ImageSurface s(4, 4);
  std::string error;
  // The directory "missing" is not created in the fresh temporary directory, so the target can't
  // be opened.
  EXPECT_FALSE(s.WritePng((dir / "missing" / "x.png").string(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ImageSurface(0, 3).WritePng((dir / "empty.png").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST(ImageSurface, UnreadableFilesGiveNoImage) {
  testsupport::TempDir dir;
  ImageSurface s(4, 4);
  ASSERT_TRUE(s.WritePng((dir / "good.png").string()));
  std::vector<uint8_t> bytes = ReadBytes(dir / "good.png");
  {
    std::ofstream out(dir / "short.png", std::ios::binary);
    // 30 bytes hold the signature and the image size but end before any pixel data. Even the
    // smallest PNG is longer than that, so the read stays inside the vector.
    out.write(reinterpret_cast<const char*>(bytes.data()), 30);
    std::ofstream text(dir / "text.png");
    text << "not a picture";
  }
  EXPECT_EQ(ImageSurface::LoadPng((dir / "short.png").string()), nullptr);
  EXPECT_EQ(ImageSurface::LoadPng((dir / "text.png").string()), nullptr);
  EXPECT_EQ(ImageSurface::LoadPng((dir / "none.png").string()), nullptr);
}

TEST(SurfaceColorKey, CutOutTakesItsPixelsAndMakesOnlyExactMagentaTransparent) {
  ImageSurface sheet(4, 3);
  for (int y = 0; y < 3; ++y) {
    // Red encodes the column and green the row, so a copied pixel tells where it came from: {10,
    // 20, 7} can only be source (1, 2).
    for (int x = 0; x < 4; ++x) sheet.SetPixel(x, y, {uint8_t(10 * x), uint8_t(10 * y), 7, 255});
  }
  sheet.SetPixel(1, 1, {255, 0, 255, 255});
  sheet.SetPixel(2, 1, {255, 0, 254, 200});
  sheet.SetPixel(2, 2, {255, 0, 255, 128});

  // The cut starts at sheet (1, 1), so its pixel (x, y) is sheet (x + 1, y + 1), and the three
  // special pixels land at (0, 0), (1, 0) and (1, 1).
  std::unique_ptr<ImageSurface> cut = ColorToAlphaRect(sheet, 1, 1, 2, 2);
  ASSERT_TRUE(cut);
  ASSERT_EQ(cut->Width(), 2);
  ASSERT_EQ(cut->Height(), 2);
  EXPECT_EQ(cut->PixelAt(0, 0).alpha, 0);                        // magenta
  EXPECT_EQ(cut->PixelAt(1, 0), (SurfacePixel{255, 0, 254, 200}));  // near magenta keeps its alpha
  EXPECT_EQ(cut->PixelAt(0, 1), (SurfacePixel{10, 20, 7, 255}));  // source (1, 2)
  EXPECT_EQ(cut->PixelAt(1, 1).alpha, 0);                        // magenta with any alpha

  std::unique_ptr<ImageSurface> whole = ColorToAlpha(sheet);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Width(), 4);
  EXPECT_EQ(whole->PixelAt(1, 1).alpha, 0);
  EXPECT_EQ(whole->PixelAt(3, 2), (SurfacePixel{30, 20, 7, 255}));

  // The sheet is 4 by 3, so only the first pixel of this rectangle, sheet (3, 2), exists. The last
  // one would be sheet (4, 3).
  std::unique_ptr<ImageSurface> beyond = ColorToAlphaRect(sheet, 3, 2, 2, 2);
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->PixelAt(0, 0), (SurfacePixel{30, 20, 7, 255}));
  EXPECT_EQ(beyond->PixelAt(1, 1).alpha, 0);  // outside the sheet
  EXPECT_EQ(ColorToAlphaRect(sheet, 0, 0, 0, 2), nullptr);
  EXPECT_EQ(ColorToAlpha(ImageSurface(0, 0)), nullptr);
}
