// The base name that ties a dataset folder to its output folder and its one-character variants.
#pragma once

#include <string>

// The name cut before its first '_' that is followed by exactly one character other than '_' and
// then the end or another '_'; the whole name when there is no such place. "M31_A" gives "M31",
// "field_2_o" gives "field", "my_data" stays, "a__b" gives "a_".
std::string GetDatasetBaseName(const std::string& folderName);
