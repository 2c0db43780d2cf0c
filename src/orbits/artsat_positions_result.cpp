// Reading satellite answers from the result file.
#include "orbits/artsat_positions_result.h"

#include <cstring>
#include <span>

#include "core/little_endian.h"
#include "core/time_utils.h"
#include "image/ephemeris_result_file.h"
#include "orbits/findorb_result_file.h"

namespace {

// Turns the blocks of a satellite result file into one list of candidates. LoadArtSatPositions()
// takes the blocks in order, ArtSatCandidatesOfBlock() checks a block's counts against its size,
// and ReadArtSatData() reads each satellite in the layout its sub-kind selects. ArtSatDataSize()
// and ReadArtSatData() must agree on that layout, because the reads after the size check do not
// test for a short block. The lists are merged only once all blocks have been read.
constexpr size_t kArtSatHeadSize = 68;
constexpr size_t kArtSatPositionSize = 56;
constexpr size_t kArtSatPointSize = 44;

bool IsMatchSubKind(int32_t subKind) { return subKind == 101 || subKind == 104 || subKind == 108; }
bool IsTextsSubKind(int32_t subKind) { return subKind >= 105 && subKind <= 107; }

// Bytes each satellite's data takes after its head.
uint64_t ArtSatDataSize(int32_t subKind, uint32_t points) {
  // Widened to 64 bits before multiplying: 100,000,000 points of 56 bytes take 5,600,000,000
  // bytes, more than 32 bits hold.
  if (subKind == kArtSatPositions) return uint64_t{points} * kArtSatPositionSize;
  if (subKind == kArtSatPoints) return uint64_t{points} * kArtSatPointSize;
  if (IsMatchSubKind(subKind)) return sizeof(ARTSAT_MATCH_RECORD);
  if (IsTextsSubKind(subKind)) return sizeof(ARTSAT_TEXTS_RECORD);
  // The remaining sub-kinds carry only the head.
  return 0;
}

// The data of one satellite after its head; the reader holds enough bytes.
void ReadArtSatData(ByteReader& reader, int32_t subKind, ARTSAT_CANDIDATE& satellite) {
  const auto points = static_cast<size_t>(satellite.points);
  if (subKind == kArtSatPositions) {
    satellite.times.resize(points);
    satellite.positions.resize(points);
    for (size_t p = 0; p < points; ++p) {
      double jd = 0;
      reader.Read(jd);
      // The file gives the time as a Julian date; it is kept as Unix time.
      JDToUnixTime(&satellite.times[p], jd);
      for (double& value : satellite.positions[p]) reader.Read(value);
    }
  } else if (subKind == kArtSatPoints) {
    satellite.rawPoints.resize(points);
    for (auto& point : satellite.rawPoints) reader.ReadBytes(point.data(), point.size());
  } else if (IsMatchSubKind(subKind)) {
    reader.ReadRecord(satellite.match);
    // Texts from the file may fill their arrays to the end, so the last byte is set to zero before
    // they are used as C strings.
    satellite.match.name_line[sizeof satellite.match.name_line - 1] = 0;
    satellite.match.line1[sizeof satellite.match.line1 - 1] = 0;
    satellite.match.line2[sizeof satellite.match.line2 - 1] = 0;
    satellite.match.text[sizeof satellite.match.text - 1] = 0;
    const size_t length = strnlen(satellite.match.line1, sizeof satellite.match.line1);
    if (length > 2) std::strncpy(satellite.catalogNumber, satellite.match.line1 + 2, 5);
  } else if (IsTextsSubKind(subKind)) {
    reader.ReadRecord(satellite.texts);
    satellite.texts.name_line[sizeof satellite.texts.name_line - 1] = 0;
    satellite.texts.line1[sizeof satellite.texts.line1 - 1] = 0;
    satellite.texts.line2[sizeof satellite.texts.line2 - 1] = 0;
  }
}

// The satellites of one block; empty when the block fails its checks.
std::vector<ARTSAT_CANDIDATE> ArtSatCandidatesOfBlock(std::span<const uint8_t> block, int32_t subKind) {
  std::vector<ARTSAT_CANDIDATE> satellites;
  ByteReader reader(block);
  uint32_t version = 0;
  int32_t count = 0;
  int32_t points = 0;
  if (!reader.Read(version) || !reader.Read(count) || !reader.Read(points)) return satellites;
  if (version != kFindOrbResultVersion || count < 1 || static_cast<uint32_t>(count) > kFindOrbMaxBlockRecords ||
      points < 0) {
    return satellites;
  }
  const uint64_t each = kArtSatHeadSize + ArtSatDataSize(subKind, static_cast<uint32_t>(points));
  // Dividing avoids an overflowing product, and each is at least 68, so never zero. With 10 raw
  // points a satellite takes 68 + 440 = 508 bytes, so 1,500 remaining bytes hold 2 and a count of
  // 3 is refused. This comes before any resize, so a wrong count cannot ask for memory the block
  // does not back.
  if (reader.Remaining() / each < static_cast<uint64_t>(count)) return satellites;
  satellites.resize(static_cast<size_t>(count));
  for (auto& satellite : satellites) {
    reader.ReadBytes(satellite.identity, sizeof satellite.identity);
    reader.Read(satellite.value);
    satellite.points = points;
    ReadArtSatData(reader, subKind, satellite);
  }
  return satellites;
}

}  // namespace

bool LoadArtSatPositions(const std::string& path, int32_t subKind, std::vector<ARTSAT_CANDIDATE>* candidates) {
  if (subKind < 100 || subKind > 108) return false;
  FindOrbResultReader reader;
  if (!reader.Open(path, 100, 999)) return false;
  std::vector<std::vector<ARTSAT_CANDIDATE>> lists;
  for (uint32_t b = 0; b < reader.BlockCount(); ++b) {
    std::span<const uint8_t> block;
    if (!reader.NextBlock(&block)) return false;
    // A block that fails its checks adds an empty list and does not fail the load. A block that
    // cannot be read returns false above, before candidates is touched.
    lists.push_back(ArtSatCandidatesOfBlock(block, subKind));
  }
  MergeBlockListsInTurn(lists, candidates);
  return true;
}

bool LoadArtSatPositions(int32_t subKind, std::vector<ARTSAT_CANDIDATE>* candidates) {
  return LoadArtSatPositions(GetOnlineFindOrbResultPath(), subKind, candidates);
}
