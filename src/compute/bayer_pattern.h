// The colour mosaic of one-shot colour cameras: which colour (0 red, 1 green, 2 blue) a pixel of
// given column and row parity carries in each of the eight pattern kinds, and the kinds' names.
// The four letters of a name are the colours of a 2 x 2 cell read row by row from an even column
// of an even row.
#pragma once

#include <cstdint>

constexpr int kBayerRed = 0;
constexpr int kBayerGreen = 1;
constexpr int kBayerBlue = 2;

// Pattern kinds 1 .. 8; any other kind has no colour anywhere.
constexpr int kBayerRGGB = 1;
constexpr int kBayerBGGR = 2;
constexpr int kBayerGBRG = 3;
constexpr int kBayerGRBG = 4;
constexpr int kBayerGRGB = 5;
constexpr int kBayerGBGR = 6;
constexpr int kBayerRGBG = 7;
constexpr int kBayerBGRG = 8;
constexpr int kBayerKindCount = 8;

// Whether the kind is one of 1 .. 8.
bool IsBayerPatternKind(int kind);
// Whether the pixel at (column parity, row parity) carries the colour in that kind.
bool IsBayerColourAt(int kind, int colour, int columnParity, int rowParity);
// The four-letter name of kinds 1 .. 8, "????" for any other kind.
const char* BayerPatternName(int kind);
// The colour code of a parity position: green or blue where the kind says so, else red (also for
// kinds without colours, which the kernels then treat as all red).
int BayerColourCode(int kind, int columnParity, int rowParity);
// The value limited to 0 ... 65535.
double ClampPixel(double value);
