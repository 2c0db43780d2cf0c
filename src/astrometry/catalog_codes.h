// Report texts of the star catalogue's band codes and catalogue codes.
#pragma once

#include <string>

// Text styles of the band and catalogue names.
constexpr int CATALOG_TEXT_MPC1992 = 100;
constexpr int CATALOG_TEXT_ADES = 101;
constexpr int CATALOG_TEXT_PHOTOMETRY = 102;

// The catalogue code of the first catalogue kind (CMC15); the code of kind k is this + k.
constexpr int kFirstCatalogCode = 100;
// The lowest band code (B).
constexpr int kFirstBandCode = 100;

// The short text of a band code (100 B ... 111 Gaia BP) in a style; "?" for an unknown code or
// style.
std::string GetBandCodeText(int bandCode, int style);
// The name of a catalogue code (100 ... 105) in a style: MPC 1992 names ("Gaia DR2") for 100, the
// ADES names ("Gaia2") for 101 and 102; "?" for an unknown code or style.
std::string GetCatalogNameForCode(int catalogCode, int style);

// The style-100 name of a catalogue kind 0 ... 5; "?" otherwise.
std::string GetCatalogKindName(int kind);
// The filter text of a filter code 100 ... 113 in style 102 ("C", "B", ... "U"); "?" for other
// codes and styles.
std::string GetFilterCodeText(int filterCode, int style);

// The settings window's description of a band code: "(B) Blue" for 100 ... "(BP) Gaia BP" for 111;
// "unknown" for other codes.
std::string GetCatalogBandText(int bandCode);
// The settings window's description of a filter code: "(C) Clear/None" for 100 ... "(U) Ultraviolet"
// for 113; "unknown" for other codes.
std::string GetFilterBandText(int filterCode);
