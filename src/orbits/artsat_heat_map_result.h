// Reading a satellite heat-map answer from the result file into a heat-map grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kHeatMapLayers = 6;
constexpr size_t kHeatMapLayerCells = 64800;
constexpr size_t kHeatMapCells = kHeatMapLayers * kHeatMapLayerCells;
constexpr int16_t kHeatMapMasked = -1;

// Adds every cell of every block (six layers of 64,800 i16 cells after the block's version word)
// to the grid, which holds kHeatMapCells cells; cells holding -1 are masked and stay -1, additions
// wrap in 16 bits. False, with the grid unchanged, when the header is refused, a block's version
// word is wrong, a block is too short for its layers, or the file ends inside a block.
bool LoadArtSatHeatMap(const std::string& path, std::vector<int16_t>* grid);
bool LoadArtSatHeatMap(std::vector<int16_t>* grid);
