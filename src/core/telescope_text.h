// Telescope descriptions of observation report headers.
#pragma once

#include <string>

struct OBSERVATORY_INFO;

// In place: a whole telescope description such as "0.36-m f/2.2 reflector" (it contains "-m f/",
// in any case) becomes the bare design after the first blank that follows that mark, trimmed of
// blanks. Texts without the mark, without a blank after it, or whose design would be longer than
// 99 characters stay as they are.
void ExtractTelescopeDesign(char* text);

// The telescope of an MPC 1992 TEL line: the design text alone when the aperture is not above 0 or
// the focal-ratio text is empty, else "%.2f-m %s %s" (aperture in metres, focal ratio as typed,
// the bare design of the design text).
std::string FormatTelescopeText(const OBSERVATORY_INFO& observatory);
// The number made of the digits and points of the focal-ratio text (up to its end or a line end),
// with the count of digits after its first point. True when the number is at least 0.001.
bool ParseFocalRatio(const OBSERVATORY_INFO& observatory, double* value, int* decimals);
