// The colour of a value on a ramp of packed colours (0xAABBGGRR, red in the low byte).
#pragma once

#include <cstdint>

// The packed colour of value on the ramp palette[0 .. count - 1] spread from low to high, computed
// in single precision: a value at or above high counts as high - 1, one below low as low. The
// three colour bytes are interpolated between the two neighbouring entries and truncated; the top
// byte is 0xFF. A ramp of one entry, or high not above low, gives the first entry.
uint32_t InterpolatePaletteColor(const uint32_t* palette, int count, float value, float low, float high);
