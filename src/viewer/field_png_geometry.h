// The picture of the whole field saved as PNG: a square of side S holding the image at a zoom,
// centred in it with margins on the shorter axis, S limited to 12000 pixels.
#pragma once

constexpr int kFieldPngMaxSide = 12000;

struct FIELD_PNG_GEOMETRY {
  int side = 0;                       // S
  int scaledWidth = 0, scaledHeight = 0;  // trunc(W x zoom / 32), trunc(H x zoom / 32)
  int marginX = 0, marginY = 0;       // margins before the image's first column and row
};

// zoom in 32nds (32 = 1x).
FIELD_PNG_GEOMETRY ComputeFieldPngGeometry(int width, int height, int zoom);
