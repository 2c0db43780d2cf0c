// The steps of mutual-event photometry that need no window: the sky level of the region drawn in
// the viewer, the batch size of the folder run and the CSV of the result rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PhemuRegion {
  int x = 0, y = 0, width = 0, height = 0;  // whole pixels
};

// A result row: one measured image.
struct PhemuResultRow {
  double time = 0;  // UNIX seconds
  double refFlux = 0, targetFlux = 0;
  double refSnr = 0, targetSnr = 0;
  double sky = 0;
  double refX = 0, refY = 0, targetX = 0, targetY = 0;
  int32_t imageIndex = 0;
};

// Every n-th pixel of a region of this area is sampled: 1 below 10^4 pixels, 2 below 10^5, 4
// below 10^6, 8 below 10^7, 16 below 10^8, else 32.
int PhemuSkySampleStep(int64_t area);
// The median of the region's samples, shifted by (dx, dy), counting pixels row by row through the
// region and skipping those outside the image; 0 without samples.
double PhemuSkyLevel(const uint16_t* pixels, int width, int height, const PhemuRegion& region, int dx, int dy);
// Images of width x height (16 bits, twice over) that fit maxSizeGB x 2^30 bytes; at least 1.
int PhemuBatchSize(double maxSizeGB, int width, int height);
// The export: the header line and one line per row, CR LF ended.
std::string PhemuCsvText(const std::vector<PhemuResultRow>& rows);
