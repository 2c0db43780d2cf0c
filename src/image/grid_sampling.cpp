// Bilinear samplers of the plate-solution grids.
#include "image/grid_sampling.h"

#include "compute/bilinear_corners.h"

// Both samplers pass the grid, its size and the position unchanged to BilinearGridNodes and differ
// just in the node type they read.
double SampleGridBilinearU32(const uint32_t* grid, int gridWidth, int gridHeight, double x, double y) {
  return BilinearGridNodes(grid, gridWidth, gridHeight, x, y);
}

double SampleGridBilinearFloat(const float* grid, int gridWidth, int gridHeight, double x, double y) {
  return BilinearGridNodes(grid, gridWidth, gridHeight, x, y);
}
