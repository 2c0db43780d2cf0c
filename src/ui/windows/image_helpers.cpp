// Image helpers over Qt images.
#include "ui/windows/image_helpers.h"

#include <QPainter>
#include <cstring>

// Turns Qt images into plain RGBA bitmaps and back so that the magenta key can work on raw pixels.
// Both ColorToAlpha overloads take the same path: BitmapImageRepresentation, then keying or
// cutting, then ImageFromBitmap. A null image gives a zero size, no bitmap or a null image,
// depending on the function.
QSizeF PixelSize(const QImage& image) {
  if (image.isNull()) return QSizeF(0, 0);
  return QSizeF(image.width(), image.height());
}

std::optional<RgbaBitmap> BitmapImageRepresentation(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  // The cast below truncates: 100 pixels at ratio 1.5 become 66 points, and 1 pixel at ratio 2
  // becomes 0, which yields no bitmap.
  const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
  const int w = static_cast<int>(image.width() / ratio);
  const int h = static_cast<int>(image.height() / ratio);
  if (w < 1 || h < 1) return std::nullopt;
  QImage drawn;
  if (w == image.width() && h == image.height()) {
    // Same size: a straight copy, so that colours under any alpha stay exact.
    drawn = image.convertToFormat(QImage::Format_RGBA8888);
  } else {
    drawn = QImage(w, h, QImage::Format_RGBA8888);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(1.0);
    // The ratio is reset on a copy, so the caller's image keeps its own.
    QImage source = image;
    source.setDevicePixelRatio(1.0);
    painter.drawImage(QRect(0, 0, w, h), source);
  }
  RgbaBitmap bitmap(w, h);
  for (int row = 0; row < h; ++row) {
    // Copying row by row with 4 bytes per pixel keeps this independent of how either side spaces
    // its rows.
    std::memcpy(bitmap.Pixel(0, row), drawn.constScanLine(row), static_cast<size_t>(w) * 4);
  }
  return bitmap;
}

QImage ImageFromBitmap(const RgbaBitmap& bitmap) {
  if (bitmap.width < 1 || bitmap.height < 1) return QImage();
  QImage image(bitmap.width, bitmap.height, QImage::Format_RGBA8888);
  for (int row = 0; row < bitmap.height; ++row) {
    std::memcpy(image.scanLine(row), bitmap.Pixel(0, row), static_cast<size_t>(bitmap.width) * 4);
  }
  return image;
}

QImage ColorToAlpha(const QImage& image) {
  std::optional<RgbaBitmap> bitmap = BitmapImageRepresentation(image);
  if (!bitmap) return QImage();
  KeyMagentaToAlpha(*bitmap);
  return ImageFromBitmap(*bitmap);
}

QImage ColorToAlpha(const QImage& image, int x, int y, int w, int h) {
  const std::optional<RgbaBitmap> bitmap = BitmapImageRepresentation(image);
  if (!bitmap) return QImage();
  return ImageFromBitmap(CutTileKeyingMagenta(*bitmap, x, y, w, h));
}
