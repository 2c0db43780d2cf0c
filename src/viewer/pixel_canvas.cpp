// Clipped marks in a bitmap of 0xAABBGGRR words.
#include "viewer/pixel_canvas.h"

#include <algorithm>
#include <cmath>

// Breaks lines, squares and diamonds into single pixels that all go through Put, the only code
// here that writes to the bitmap and the place where bounds and row ownership are tested.
// PutFilledBox takes 0x00RRGGBB and converts it first, while the other marks expect a finished
// bitmap word.
uint32_t RgbToBitmapWord(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFFu, g = (rgb >> 8) & 0xFFu, b = rgb & 0xFFu;
  return 0xFF000000u | (b << 16) | (g << 8) | r;
}

void PixelCanvas::Put(uint32_t color, int x, int y) {
  if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return;
  // y is not negative here, so the remainder lies in 0 .. stride - 1: with stride 4 and phase 1,
  // rows 1, 5 and 9 pass.
  if (m_iRowStride > 1 && y % m_iRowStride != m_iRowPhase) return;
  m_pWords[static_cast<size_t>(y) * static_cast<size_t>(m_iWidth) + static_cast<size_t>(x)] = color;
}

void PixelCanvas::PutAxisLine(uint32_t color, int x1, int y1, int x2, int y2) {
  if (x1 == x2) {
    if (y1 == y2 || x1 < 0 || x1 >= m_iWidth) return;
    const int from = std::max(std::min(y1, y2), 0), to = std::min(std::max(y1, y2), m_iHeight - 1);
    for (int y = from; y <= to; ++y) Put(color, x1, y);
    return;
  }
  if (y1 < 0 || y1 >= m_iHeight) return;
  // The ends may come in either order and both are drawn; at width 100, x from 120 to -5 becomes 0
  // .. 99.
  const int from = std::max(std::min(x1, x2), 0), to = std::min(std::max(x1, x2), m_iWidth - 1);
  for (int x = from; x <= to; ++x) Put(color, x, y1);
}

void PixelCanvas::PutBox(uint32_t color, int x, int y, int h) {
  if (x - h < 0 || y - h < 0 || x + h >= m_iWidth || y + h >= m_iHeight) return;
  PutAxisLine(color, x - h, y - h, x + h, y - h);
  PutAxisLine(color, x + h, y - h, x + h, y + h);
  PutAxisLine(color, x - h, y + h, x + h, y + h);
  PutAxisLine(color, x - h, y - h, x - h, y + h);
}

void PixelCanvas::PutFilledBox(uint32_t rgb, int x, int y, int h) {
  const uint32_t color = RgbToBitmapWord(rgb);
  for (int j = y - h; j <= y + h; ++j) {
    for (int i = x - h; i <= x + h; ++i) Put(color, i, j);
  }
}

void PixelCanvas::PutDiamond(uint32_t color, int x, int y, double r) {
  // Each pass sets one point on each of the four edges, starting at the corners and stopping one
  // short of the next corner; r = 3 gives twelve points, r = 0 none.
  for (int k = 0; k < r; ++k) {
    Put(color, static_cast<int>(x + k), static_cast<int>(y - r + k));
    Put(color, static_cast<int>(x + r - k), static_cast<int>(y + k));
    Put(color, static_cast<int>(x - k), static_cast<int>(y + r - k));
    Put(color, static_cast<int>(x - r + k), static_cast<int>(y - k));
  }
}

void PixelCanvas::PutLine(uint32_t color, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length < 1) return;
  // A step moves at most half a pixel on either axis, so the line has no gaps; some pixels are
  // written twice.
  for (double t = 0; t < length; t += 0.5) {
    Put(color, static_cast<int>(x1 + dx * t / length), static_cast<int>(y1 + dy * t / length));
  }
}
