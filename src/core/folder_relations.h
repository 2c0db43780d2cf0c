// How two folders stand to each other once symbolic links are resolved: the same folder, or one
// inside the other.
#pragma once

#include <filesystem>
#include <string>

// The absolute, normalised form of path with the links of its existing parts resolved; the path
// itself, normalised, when that fails.
std::filesystem::path ResolvedPath(const std::string& path);
// Whether `inner` is `outer` or lies below it (both taken as they are, without resolving).
bool IsSameOrInside(const std::filesystem::path& inner, const std::filesystem::path& outer);
