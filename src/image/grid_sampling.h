// Bilinear samplers of the plate-solution grids: (x, y) in node units. Between the last node and
// the image's far edge (a side that is not a multiple of the grid step) the last cell is
// extrapolated; 0 further than 2 nodes before the first or beyond the last.
#pragma once

#include <cstdint>

double SampleGridBilinearU32(const uint32_t* grid, int gridWidth, int gridHeight, double x, double y);
double SampleGridBilinearFloat(const float* grid, int gridWidth, int gridHeight, double x, double y);
