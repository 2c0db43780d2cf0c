// Which files the image list admits and how a batch of paths is put in order: camera raw
// extensions, accepted image files, and the removal of twins that share one name.
#pragma once

#include <string>
#include <vector>

// Whether the extension (without the dot, any letter case) is one of the 43 camera raw extensions.
bool IsRawExtension(const std::string& extension);
// Whether the path's extension (any letter case) is a FITS, tile-compressed FITS or one of the
// camera raw extensions that a folder add takes.
bool IsAcceptedImageFile(const std::string& path);
// Sorts the paths byte-wise and, of neighbours with one stem (the name without its extension, and
// without the extension before ".fz"), keeps a plain FITS file (fit, fits, fts in lower case)
// over its twin and otherwise the later path.
void FilterDuplicateFiles(std::vector<std::string>& paths);
