// Conversion of stored observation records and stars of every version to the current layout.
#include "reports/observation_record_layouts.h"

#include <cstring>
#include <span>

#include "core/file_utils.h"

namespace {

// One run of bytes moved from the stored record into the current one.
struct FIELD_MOVE {
  size_t from;
  size_t to;
  size_t width;
};

// Texts, the five 50-byte fields at 0..249, keep their place in every layout.
constexpr FIELD_MOVE kTexts = {0, 0, 250};

// 0x1FFFF, 376 bytes: one motion pair (given twice), one exposure (given twice), no rmsFit.
constexpr FIELD_MOVE kMoves1FFFF[] = {
    kTexts,        {256, 256, 16}, {256, 272, 16}, {272, 288, 8},  {272, 296, 8},
    {280, 304, 24}, {304, 328, 16}, {320, 352, 8},  {328, 376, 16}, {344, 392, 16},
    {360, 440, 12}, {372, 468, 1},
};
// 0x20000, 392 bytes: both motion pairs, one exposure, no rmsFit.
constexpr FIELD_MOVE kMoves20000[] = {
    kTexts,        {256, 256, 32}, {288, 288, 8},  {288, 296, 8},  {296, 304, 40},
    {336, 352, 8}, {344, 376, 16}, {360, 392, 16}, {376, 440, 12}, {388, 468, 1},
};
// 0x20001, 448 bytes: rmsFit added; bytes 352..367 and 400..431 unused.
constexpr FIELD_MOVE kMoves20001[] = {
    kTexts,        {256, 256, 32}, {288, 288, 8},  {288, 296, 8},  {296, 304, 56},
    {368, 376, 32}, {432, 440, 12}, {444, 468, 1},
};
// 0x20002, 464 bytes: ra ... selected follow the one exposure, 8 bytes earlier than now.
constexpr FIELD_MOVE kMoves20002[] = {
    kTexts, {256, 256, 32}, {288, 288, 8}, {288, 296, 8}, {296, 304, 156}, {460, 468, 1},
};
// 0x20003, 472 bytes: the current layout up to selected; the codes and flags are not carried.
constexpr FIELD_MOVE kMoves20003[] = {{0, 0, 460}, {468, 468, 1}};
// 0x20004 and later, 480 bytes: the current layout (refStars not carried).
constexpr FIELD_MOVE kMovesCurrent[] = {{0, 0, 472}};

struct RECORD_LAYOUT {
  int32_t version;
  size_t size;
  std::span<const FIELD_MOVE> moves;
  bool hasRmsFit;       // false: rmsFit gets its default
  bool hasPhotometry;   // false: flux and snr get their defaults
};

constexpr RECORD_LAYOUT kLayouts[] = {
    {0x1FFFF, 376, kMoves1FFFF, false, false}, {0x20000, 392, kMoves20000, false, false},
    {0x20001, 448, kMoves20001, true, false},  {0x20002, 464, kMoves20002, true, true},
    {0x20003, 472, kMoves20003, true, true},   {0x20004, 480, kMovesCurrent, true, true},
    {0x20005, 480, kMovesCurrent, true, true}, {0x20006, 480, kMovesCurrent, true, true},
};

const RECORD_LAYOUT* FindLayout(int32_t version) {
  for (const RECORD_LAYOUT& layout : kLayouts) {
    if (layout.version == version) return &layout;
  }
  return nullptr;
}

void TerminateTexts(OBSERVATION_ENTRY& entry) {
  TerminateText(entry.permID);
  TerminateText(entry.provID);
  TerminateText(entry.trkSub);
  TerminateText(entry.raText);
  TerminateText(entry.decText);
}

// Copies the text at `from` (at most size - 1 characters) into a zero-filled field of `size`.
void CopyStoredText(char* to, const uint8_t* from, size_t size) {
  const size_t n = strnlen(reinterpret_cast<const char*>(from), size - 1);
  std::memcpy(to, from, n);
}

}  // namespace

size_t StoredObservationSize(int32_t version) {
  const RECORD_LAYOUT* layout = FindLayout(version);
  return layout ? layout->size : 0;
}

void ConvertStoredObservation(int32_t version, const uint8_t* stored, OBSERVATION_ENTRY& entry) {
  entry = OBSERVATION_ENTRY{};
  const RECORD_LAYOUT* layout = FindLayout(version);
  if (layout == nullptr) return;
  auto* bytes = reinterpret_cast<uint8_t*>(&entry);
  for (const FIELD_MOVE& move : layout->moves) {
    std::memcpy(bytes + move.to, stored + move.from, move.width);
  }
  std::memset(entry.pad0, 0, sizeof entry.pad0);
  std::memset(entry.pad1, 0, sizeof entry.pad1);
  entry.refStars = nullptr;
  if (!layout->hasRmsFit) entry.rmsFit = 0.05;
  if (!layout->hasPhotometry) {
    entry.flux = 100.0;
    entry.snr = 2.0;
  }
  if (version <= 0x20003) {
    entry.bandCode = -1;
    entry.filterBandCode = -1;
    entry.catalogCode = -1;
    entry.flags = 0;
  }
  TerminateTexts(entry);
}

STORED_STAR_LAYOUT StoredStarLayout(int32_t version) {
  switch (version) {
    case 0x20004: return {72, 99};
    case 0x20005: return {136, kMaxReferenceStars};
    case 0x20006: return {sizeof(CATALOG_STAR), kMaxReferenceStars};
    default: return {};
  }
}

CATALOG_STAR ConvertStoredStar(int32_t version, const uint8_t* stored) {
  CATALOG_STAR star{};
  auto* bytes = reinterpret_cast<uint8_t*>(&star);
  if (version == 0x20004) {
    std::memcpy(bytes + 32, stored, 16);       // RA and Dec
    std::memcpy(bytes + 56, stored + 24, 8);   // magnitude
    star.flags = CATALOG_STAR_ASTROMETRIC | CATALOG_STAR_PHOTOMETRIC;
  } else if (version == 0x20005) {
    CopyStoredText(star.name, stored, sizeof star.name);
    CopyStoredText(star.label, stored + 24, sizeof star.label);
    std::memcpy(bytes + 32, stored + 32, 92);
    std::memcpy(bytes + 128, stored + 124, 12);
  } else if (version == 0x20006) {
    std::memcpy(bytes, stored, sizeof star);
    TerminateText(star.name);
    TerminateText(star.label);
  }
  return star;
}
