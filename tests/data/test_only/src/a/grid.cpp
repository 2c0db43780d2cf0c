// The bodies; nothing names Orphan.
#include "a/grid.h"

void Map::Create(int) {}

void Grid::Create(int) {}

int Grid::Orphan() const { return 0; }
