// Reading a satellite heat-map answer from the result file into a heat-map grid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "satellites/artsat_pos.h"

// Adds every cell of every block (six layers of 64,800 i16 cells after the block's version word)
// to the grid, which holds kHeatMapCells cells; cells holding -1 are masked and stay -1, additions
// wrap in 16 bits. False, with the grid unchanged, when the header is refused, a block's version
// word is wrong, a block is too short for its layers, or the file ends inside a block.
bool LoadArtSatHeatMap(const std::string& path, std::vector<int16_t>* grid);
bool LoadArtSatHeatMap(std::vector<int16_t>* grid);
