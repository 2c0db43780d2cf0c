// PixelCanvas: marks written straight into a bitmap of 0xAABBGGRR words (red in the lowest byte),
// each clipped to the bitmap. A canvas may own only every n-th row (row mod n == k), so that n
// workers can draw the same marks into one bitmap without touching each other's pixels.
#pragma once

#include <cstdint>

// 0x00RRGGBB (the star-colour table's order) as an opaque bitmap word 0xFFBBGGRR.
uint32_t RgbToBitmapWord(uint32_t rgb);

class PixelCanvas {
 public:
  PixelCanvas(uint32_t* words, int width, int height, int rowPhase = 0, int rowStride = 1)
      : m_pWords(words), m_iWidth(width), m_iHeight(height), m_iRowPhase(rowPhase), m_iRowStride(rowStride) {}

  int Width() const { return m_iWidth; }
  int Height() const { return m_iHeight; }
  // Writes one pixel when it lies inside and on an owned row.
  void Put(uint32_t color, int x, int y);
  // A vertical line when x1 == x2 (nothing when y1 == y2 as well), else a horizontal one at y1.
  void PutAxisLine(uint32_t color, int x1, int y1, int x2, int y2);
  // The outline of the square (x - h, y - h) .. (x + h, y + h), only when it lies wholly inside.
  void PutBox(uint32_t color, int x, int y, int h);
  // Every inside pixel of the square; rgb is 0x00RRGGBB.
  void PutFilledBox(uint32_t rgb, int x, int y, int h);
  // A diamond of radius r, point by point.
  void PutDiamond(uint32_t color, int x, int y, double r);
  // Points every half pixel along the line; nothing for a line shorter than one pixel.
  void PutLine(uint32_t color, double x1, double y1, double x2, double y2);

 private:
  uint32_t* m_pWords;
  int m_iWidth, m_iHeight;
  int m_iRowPhase, m_iRowStride;
};
