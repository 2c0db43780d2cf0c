// The TLE texts of an online orbit-fit result file of type 103, for the propagator's text view.
#pragma once

#include <optional>
#include <string>

// The file's text blocks one after the other. Nothing (the view stays as it was) when the file
// cannot be read or its version (0x1FFFF), type (103), block count (1 .. 9999) or largest block
// (1 .. 104,857,600 bytes) is not as expected. A block longer than the declared largest or than
// the rest of the file ends the reading; the blocks before it are kept.
std::optional<std::string> ReadOrbitResultTexts(const std::string& path);
