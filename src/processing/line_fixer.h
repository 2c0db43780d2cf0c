// The row/column defect fixer: finds long runs of pixels that stand out against the pixels on both
// sides across a row (or column), leaves bright areas such as stars alone, and replaces the rest by
// random values of the background round them.
#pragma once

#include <cstdint>
#include <optional>

#include "processing/settings_line_fixer.h"

// Marked pixels in the mask the fixer keeps in the caller's output buffer while it runs.
constexpr uint16_t kLineFixerMarked = 1500;

// The lines a pass repairs: rows (comparing each pixel with those above and below) or columns
// (comparing with those to the left and right).
enum class LineDirection { kRows, kColumns };

struct LineFixerOptions {
  // Seed of the random fill and of the background sample; none draws one from the system.
  std::optional<uint32_t> seed;
  // Worker blocks of each phase; 0 for one per processor core.
  int blocks = 0;
};

// Fixes rows, then columns, as the settings ask. `work` (width x height, row-major) is changed in
// place; `output` (same size) receives the result and serves as the mask meanwhile.
void RunLineFixer(const SETTINGS_LINE_FIXER& settings, uint16_t* work, uint16_t* output, int width, int height,
                  const LineFixerOptions& options = {});

// All passes of one direction; leaves the result in `output` as RunLineFixer does.
void LineFixerPass(const SETTINGS_LINE_FIXER& settings, uint16_t* work, uint16_t* output, int width, int height,
                   LineDirection direction, const LineFixerOptions& options = {});

// Whether the pixel (x, y) stands out by more than the ADU offset against the 7 pixels on each side
// across a line of `direction`. Pixels within 7 of an edge never do.
bool IsLineDefectPixel(const SETTINGS_LINE_FIXER& settings, const uint16_t* pixels, int width, int height,
                       LineDirection direction, int x, int y);
