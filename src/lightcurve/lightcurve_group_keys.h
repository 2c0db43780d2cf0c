// How light-curve points are grouped for their symbols and legend rows: the filter and magnitude-
// band codes with their names and colours, the packed observatory code, the designation hash, the
// symbol-map offset, and the group key of a set under a legend type.
#pragma once

#include <cstdint>
#include <string_view>

struct PHOTOMETRY_SET;

// Legend types (LC_GRAPH_SETTINGS::nLegendType).
constexpr uint32_t kLcLegendBySet = 0;
constexpr uint32_t kLcLegendByFilter = 1;
constexpr uint32_t kLcLegendByBand = 2;
constexpr uint32_t kLcLegendByMpcCode = 3;
constexpr uint32_t kLcLegendByMpcDesig = 4;

// Filter codes 1..14 and band codes 1..12; 0 is no match.
constexpr int kLcFilterCodeCount = 15;
constexpr int kLcBandCodeCount = 13;

// The filter and band codes of a text and their names are CLightcurveCtrl::GetFilterIndex,
// GetFilterName, GetBandIndex and GetBandName, defined with the tables here.
// The colour of a code, packed (red lowest, 0xFF on top); magenta outside the table.
uint32_t LcFilterColor(int32_t code);
uint32_t LcBandColor(int32_t code);

// The bytes of the text as one 32-bit number, first byte lowest (observatory codes fit).
uint32_t PackString(std::string_view text);
// The 32-bit FNV-1a hash of the text's bytes.
uint32_t HashString(std::string_view text);
// Bit n of a word.
inline bool TestBit(uint32_t word, int n) { return n >= 0 && n < 32 && ((word >> n) & 1u) != 0; }

// Added to a sprite number by the symbol map (legend flag bits 4 and 5): 12, 24 or 0.
int LcSymbolMapOffset(uint32_t legendFlags);
// The symbol-map item of the legend menu that is checked: 1, 2 or 3 by the lowest of bits 3..5
// set, 1 when none is.
int LcCheckedSymbolMap(uint32_t legendFlags);

// The key a set's points are grouped under: the set number for the default grouping; else, from
// the set's metadata, the filter code, the band code, the packed MPC code or the hashed MPC
// designation. 0 without set or metadata, and for an unknown type.
int32_t LcGroupKeyOf(const PHOTOMETRY_SET* set, uint32_t legendType);
