// Bilinear samplers of the plate-solution grids: (x, y) in node units; a node outside the grid
// contributes 0 (the weights are not renormalised), so callers stay inside the grid or on its
// last row or column.
#pragma once

#include <cstdint>

double SampleGridBilinearU32(const uint32_t* grid, int gridWidth, int gridHeight, double x, double y);
double SampleGridBilinearFloat(const float* grid, int gridWidth, int gridHeight, double x, double y);
