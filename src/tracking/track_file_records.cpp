// Track records and plate-solution blocks as the versions of track files store them.
#include "tracking/track_file_records.h"

#include <algorithm>
#include <cstring>

namespace {

// One field range moved from a stored record to the 224-byte track.
struct FieldMove {
  // All three are byte counts. {96, 88, 8} copies record bytes 96 to 103 onto track bytes 88 to
  // 95. Track bytes that no move reaches keep the zero they were cleared to.
  size_t from;
  size_t to;
  size_t size;
};

// The moves of the older record layouts; 6013 and later store the whole record.
constexpr FieldMove kMoves6001[] = {{8, 8, 16},   {24, 24, 16},   {40, 56, 16},   {56, 72, 16},
                                    {96, 88, 8},  {104, 128, 16}, {104, 144, 16}, {144, 188, 8}};
// As in 6001, the 16 bytes at 104 are moved twice, to 128 and 144: one stored group fills two
// places of the track.
constexpr FieldMove kMoves6004[] = {{8, 8, 16},    {24, 24, 16},   {40, 56, 16},  {56, 72, 16}, {96, 88, 8},
                                    {104, 128, 16}, {104, 144, 16}, {160, 188, 8}, {168, 196, 1}};
constexpr FieldMove kMoves6005[] = {{8, 8, 16},    {24, 24, 16},   {40, 56, 16},  {56, 72, 16},  {96, 88, 8},
                                    {104, 128, 16}, {104, 144, 16}, {160, 188, 8}, {168, 196, 1}, {176, 204, 4}};
// The place at 144 now has its own source at 120, so the moves after it read 16 bytes further on
// than in 6005 (160 became 176).
constexpr FieldMove kMoves6006[] = {{8, 8, 16},    {24, 24, 16},   {40, 56, 16},  {56, 72, 16},  {96, 88, 8},
                                    {104, 128, 16}, {120, 144, 16}, {176, 188, 8}, {184, 196, 1}, {192, 204, 4}};
// Eight more bytes are stored at 40, which shifts every later source by 8 (96 became 104, 192
// became 200).
constexpr FieldMove kMoves6007[] = {{8, 8, 16},    {24, 24, 16},   {40, 40, 8},   {48, 56, 16},
                                    {64, 72, 16},  {104, 88, 8},   {112, 128, 16}, {128, 144, 16},
                                    {184, 188, 8}, {192, 196, 1},  {200, 204, 4}};
// Differs from 6007 in the last three moves, whose sources lie 4 bytes later and now equal their
// destinations.
constexpr FieldMove kMoves6011[] = {{8, 8, 16},    {24, 24, 16},   {40, 40, 8},   {48, 56, 16},
                                    {64, 72, 16},  {104, 88, 8},   {112, 128, 16}, {128, 144, 16},
                                    {188, 188, 8}, {196, 196, 1},  {204, 204, 4}};

// Expects a readable version below 6013. The final return takes whatever the tests let through, so
// a new layout needs its own test above it.
std::span<const FieldMove> MovesOf(uint32_t version) {
  if (version == 6001) return kMoves6001;
  if (version == 6004) return kMoves6004;
  if (version == 6005) return kMoves6005;
  if (version == 6006) return kMoves6006;
  if (version >= 6007 && version <= 6009) return kMoves6007;
  return kMoves6011;  // 6011 and 6012
}

// File order of the SIP terms in the 48-double block, as slots of WCS_SOLUTION's polynomials.
constexpr int kFileSlots10[kSipTermCount] = {0, 1, 3, 4, 2, 5, 6, 7, 8, 9};
// The seven higher terms of the 36-double block.
constexpr int kFileSlots7[] = {3, 4, 5, 6, 7, 8, 9};
constexpr size_t kLinearDoubles = 8;

// The order A, B, AP, BP is also the order of the polynomials in the stored block, so reordering
// this array would change the file format. The pointer leads into the solution passed in and lives
// no longer than it does.
double* Polynomial(WCS_SOLUTION& solution, int index) {
  double* polynomials[] = {solution.A, solution.B, solution.AP, solution.BP};
  return polynomials[index];
}

bool AnyNonZero(const double* values, std::span<const int> slots) {
  return std::any_of(slots.begin(), slots.end(), [values](int slot) { return values[slot] != 0.0; });
}

int KindOf(WCS_SOLUTION& solution) {
  if (solution.CD1_1 == 0.0 && solution.CD1_2 == 0.0 && solution.CD2_1 == 0.0 && solution.CD2_2 == 0.0) {
    return WCS_KIND_NONE;
  }
  // A non-zero value in one of these slots, in any of the four polynomials, is enough for SIP3;
  // with nothing but A[3] set the kind is SIP2.
  constexpr int kThirdOrder[] = {4, 6, 8, 9};
  constexpr int kHigher[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  bool third = false;
  bool any = false;
  for (int p = 0; p < 4; ++p) {
    third = third || AnyNonZero(Polynomial(solution, p), kThirdOrder);
    any = any || AnyNonZero(Polynomial(solution, p), kHigher);
  }
  // The third-order test has to come first, because its slots are among those that set `any` too.
  return third ? WCS_KIND_SIP3 : any ? WCS_KIND_SIP2 : WCS_KIND_LINEAR;
}

}  // namespace

bool IsRetiredTrackFileVersion(uint32_t version) { return version == 6002 || version == 6003 || version == 6010; }

bool IsReadableTrackFileVersion(uint32_t version) {
  // 7015 lies outside the range tested below and would be refused without this line.
  if (version == kTrackFileVersionFast) return true;
  return version >= 6001 && version <= 6015 && !IsRetiredTrackFileVersion(version);
}

size_t StoredTrackRecordSize(uint32_t version) {
  if (version == 6001) return 152;
  if (version == 6004) return 176;
  if (version == 6005) return 192;
  if (version == 6006) return 208;
  if (version >= 6007 && version <= 6009) return 216;
  // From 6011 on a record is as long as IMG_TRACK, but 6011 and 6012 still place some fields
  // differently and go through the moves.
  return sizeof(IMG_TRACK);
}

IMG_TRACK TrackFromStoredRecord(uint32_t version, std::span<const uint8_t> record) {
  IMG_TRACK track;
  std::memset(&track, 0, sizeof track);
  auto* bytes = reinterpret_cast<uint8_t*>(&track);
  if (version >= 6013) {
    // The smaller size bounds the copy on both sides; a shorter record leaves the tail of the
    // track zero.
    std::memcpy(bytes, record.data(), std::min(record.size(), sizeof track));
  } else {
    for (const FieldMove& move : MovesOf(version)) {
      // A move that would read past the end of a short record is dropped as a whole, so its field
      // stays zero instead of being half filled.
      if (move.from + move.size <= record.size()) std::memcpy(bytes + move.to, record.data() + move.from, move.size);
    }
    // These layouts have no move for the number, and the cleared bytes would read as track number
    // 0.
    if (version < 6005) track.trackNumber = -1;
  }
  // The stored reference is meaningless once read.
  track = TrackFromFile(track);
  // From 6013 on the whole record was copied, these fields included, so they are reset after the
  // copy and not before it.
  track.knownDistance = 1e9;
  track.knownSpeed = 0;
  track.knownPA = 0;
  track.knownValue = 0;
  track.selected = 0;
  track.filtered = 0;
  return track;
}

// The tests run upwards, so each needs just its upper bound. The 36 doubles are 8 linear ones plus
// 4 polynomials of 7 terms; the 48 are 8 plus 4 times 10.
size_t StoredWcsDoubleCount(uint32_t version) {
  if (version <= 6004) return 0;
  if (version <= 6007) return kLinearDoubles;
  if (version <= 6013) return kLinearDoubles + 4 * std::size(kFileSlots7);
  return kStoredWcsDoubles;
}

void WcsToStoredDoubles(const WCS_SOLUTION& solution, double (&values)[kStoredWcsDoubles]) {
  const double linear[kLinearDoubles] = {solution.CRPIX1, solution.CRPIX2, solution.CRVAL1, solution.CRVAL2,
                                         solution.CD1_1,  solution.CD1_2,  solution.CD2_1,  solution.CD2_2};
  std::copy(std::begin(linear), std::end(linear), values);
  // Polynomial takes a non-const solution, hence the copy.
  WCS_SOLUTION copy = solution;
  size_t at = kLinearDoubles;
  for (int p = 0; p < 4; ++p) {
    // The slots are reordered on the way out: values[8] to values[12] receive A[0], A[1], A[3],
    // A[4] and A[2], and B starts at values[18]. WcsFromStoredDoubles undoes this with the same
    // table.
    for (int slot : kFileSlots10) values[at++] = Polynomial(copy, p)[slot];
  }
}

WCS_SOLUTION WcsFromStoredDoubles(std::span<const double> values) {
  WCS_SOLUTION solution;
  WcsClear(&solution);
  if (values.size() < kLinearDoubles) return solution;
  solution.CRPIX1 = values[0];
  solution.CRPIX2 = values[1];
  solution.CRVAL1 = values[2];
  solution.CRVAL2 = values[3];
  solution.CD1_1 = values[4];
  solution.CD1_2 = values[5];
  solution.CD2_1 = values[6];
  solution.CD2_2 = values[7];
  const bool full = values.size() >= kStoredWcsDoubles;
  const std::span<const int> slots = full ? std::span<const int>(kFileSlots10) : std::span<const int>(kFileSlots7);
  // A block of 8 doubles fails this test (36 are needed) and keeps the cleared polynomials. With
  // 36 doubles, slots 0 to 2 keep their cleared values.
  if (values.size() >= kLinearDoubles + 4 * slots.size()) {
    size_t at = kLinearDoubles;
    for (int p = 0; p < 4; ++p) {
      for (int slot : slots) Polynomial(solution, p)[slot] = values[at++];
    }
  }
  // The kind is derived from the terms, so they must all be in place by now. A zero CD matrix has
  // no inverse, which is why the inversion depends on the kind.
  solution.kind = KindOf(solution);
  if (solution.kind != WCS_KIND_NONE) WcsInvertCD(&solution);
  return solution;
}
