// Group keys, codes and colours of the light-curve symbols.
#include "lightcurve/lightcurve_group_keys.h"

#include "core/file_utils.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/photometry_set.h"

namespace {

// Packs (red, green, blue) with red lowest and 0xFF on top.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | b << 16 | g << 8 | r; }
// No table row uses this colour, so a symbol whose filter or band was not recognised stands out
// from the others.
constexpr uint32_t kNoCodeColor = Rgb(255, 0, 255);

// The text is what CodeOf compares with the metadata and what the name look-ups return, so
// changing it changes both.
struct LcCodeRow {
  const char* text;
  uint32_t color;
};

// Code i + 1 is row i; the filter's text is also its name except for "C".
constexpr LcCodeRow kFilterRows[] = {
    {"C", Rgb(0, 0, 0)},       {"U", Rgb(120, 0, 160)},  {"B", Rgb(0, 90, 220)},  {"V", Rgb(0, 140, 0)},
    {"R", Rgb(200, 0, 0)},     {"I", Rgb(130, 0, 0)},    {"SU", Rgb(150, 0, 200)}, {"SG", Rgb(0, 160, 60)},
    {"SR", Rgb(220, 70, 0)},   {"SI", Rgb(150, 30, 30)}, {"SZ", Rgb(120, 70, 40)}, {"J", Rgb(170, 110, 0)},
    {"H", Rgb(200, 100, 0)},   {"K", Rgb(170, 60, 0)},
};
// Filter and band codes are separate numberings: "V" is 4 as a filter but 3 as a band, so a code
// means something only together with its legend type.
constexpr LcCodeRow kBandRows[] = {
    {"U", Rgb(120, 0, 160)},  {"B", Rgb(0, 90, 220)},   {"V", Rgb(0, 140, 0)},   {"R", Rgb(200, 0, 0)},
    {"I", Rgb(130, 0, 0)},    {"SG", Rgb(0, 160, 60)},  {"SR", Rgb(220, 70, 0)}, {"SI", Rgb(150, 30, 30)},
    {"SZ", Rgb(120, 70, 40)}, {"GG", Rgb(0, 160, 60)},  {"GR", Rgb(220, 70, 0)}, {"GB", Rgb(0, 90, 220)},
};
// The counts include code 0, so 14 rows need a count of 15. The brush and pen arrays are sized by
// the same counts, and a row added here without raising its count stops the build.
static_assert(std::size(kFilterRows) == kLcFilterCodeCount - 1);
static_assert(std::size(kBandRows) == kLcBandCodeCount - 1);

// The match is exact and case-sensitive: "SG" gives filter code 8, while "sg" gives 0.
template <size_t N>
int32_t CodeOf(const LcCodeRow (&rows)[N], std::string_view text) {
  for (size_t i = 0; i < N; ++i) {
    if (text == rows[i].text) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

template <size_t N>
const LcCodeRow* RowOf(const LcCodeRow (&rows)[N], int32_t code) {
  // The lower bound keeps code 0, the no-match code, from reading the element before the table.
  return code >= 1 && static_cast<size_t>(code) <= N ? &rows[code - 1] : nullptr;
}

}  // namespace

int32_t CLightcurveCtrl::GetFilterIndex(std::string_view text) { return CodeOf(kFilterRows, text); }
int32_t CLightcurveCtrl::GetBandIndex(std::string_view text) { return CodeOf(kBandRows, text); }

std::string CLightcurveCtrl::GetFilterName(int32_t code) {
  // This name does not lead back to its code: GetFilterIndex knows the filter as "C" and returns 0
  // for "Clear".
  if (code == 1) return "Clear";
  const LcCodeRow* row = RowOf(kFilterRows, code);
  return row != nullptr ? row->text : "?";
}

std::string CLightcurveCtrl::GetBandName(int32_t code) {
  const LcCodeRow* row = RowOf(kBandRows, code);
  return row != nullptr ? row->text : "?";
}

uint32_t LcFilterColor(int32_t code) {
  const LcCodeRow* row = RowOf(kFilterRows, code);
  return row != nullptr ? row->color : kNoCodeColor;
}

uint32_t LcBandColor(int32_t code) {
  const LcCodeRow* row = RowOf(kBandRows, code);
  return row != nullptr ? row->color : kNoCodeColor;
}

uint32_t PackString(std::string_view text) {
  uint32_t packed = 0;
  // Bytes beyond the fourth shift out of the word.
  for (size_t i = 0; i < text.size() && i < 4; ++i) {
    // Going through unsigned char stops a byte of 0x80 or more from being sign-extended over the
    // higher bytes. "W84" packs to 0x00343857.
    packed |= static_cast<uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  }
  return packed;
}

// The product wraps modulo 2^32 by design. Two designations with the same hash would share one
// group key.
uint32_t HashString(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// Bit 4 wins when bits 4 and 5 are both set.
int LcSymbolMapOffset(uint32_t legendFlags) {
  if (TestBit(legendFlags, 4)) return 12;
  if (TestBit(legendFlags, 5)) return 24;
  return 0;
}

int LcCheckedSymbolMap(uint32_t legendFlags) {
  for (int bit = 3; bit <= 5; ++bit) {
    if (TestBit(legendFlags, bit)) return bit - 2;
  }
  return 1;
}

int32_t LcGroupKeyOf(const PHOTOMETRY_SET* set, uint32_t legendType) {
  if (set == nullptr) return 0;
  // The set number is answered before the metadata is looked up, so sets without metadata still
  // get their own groups in the default grouping.
  if (legendType == kLcLegendBySet) return set->number;
  const ALCDEF_METADATA* m = MetadataOf(*set);
  if (m == nullptr) return 0;
  switch (legendType) {
    case kLcLegendByFilter:
      return CLightcurveCtrl::GetFilterIndex(FixedText(m->filter));
    case kLcLegendByBand:
      return CLightcurveCtrl::GetBandIndex(FixedText(m->magBand));
    case kLcLegendByMpcCode:
      return static_cast<int32_t>(PackString(FixedText(m->mpcCode)));
    case kLcLegendByMpcDesig:
      // The cast keeps the bit pattern, so a key can be negative; compare keys for equality only.
      return static_cast<int32_t>(HashString(FixedText(m->mpcDesig)));
    default:
      return 0;
  }
}
