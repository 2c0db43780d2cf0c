// The order in which filter names are offered: the standard bands U, B, V, R, I first (compared
// without regard to letter case), every other name after them in byte order.
#pragma once

#include <string>
#include <vector>

// The distinct names of the list in that order.
std::vector<std::string> OrderFilterNames(const std::vector<std::string>& names);
