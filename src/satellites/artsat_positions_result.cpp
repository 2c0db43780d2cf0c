// Reading satellite answers from the result file.
#include "satellites/artsat_positions_result.h"

#include <cstring>
#include <span>

#include "core/little_endian.h"
#include "core/time_utils.h"
#include "image/ephemeris_result_file.h"
#include "orbits/findorb_result_file.h"

namespace {

// Decodes satellite answers block by block into records. Each block is measured against the size
// its sub-kind implies before anything is allocated, which is why the decoding steps after that
// check ignore the results of their reads. The size function and the decoder must therefore agree
// on every sub-kind. A block that fails its checks yields an empty list, and the lists are merged
// only when the whole file has been read.
constexpr size_t kArtSatHeadSize = 68;
// Seven doubles: the Julian date and six values.
constexpr size_t kArtSatPositionSize = 56;
constexpr size_t kArtSatMatchSize = 376;
// Three texts of 100 bytes, then the 4-byte store id.
constexpr size_t kArtSatTextsSize = 304;
constexpr size_t kArtSatTextSize = 100;

bool IsMatchSubKind(int32_t subKind) { return subKind == kArtSatMatch || subKind == kArtSatLookup || subKind == 108; }
bool IsTextsSubKind(int32_t subKind) { return subKind >= kArtSatRefresh && subKind <= kArtSatGnssCheck; }

// Bytes each satellite's data takes after its head.
uint64_t ArtSatDataSize(int32_t subKind, uint32_t points) {
  // Widened before multiplying, because a large point count times 56 does not fit in 32 bits.
  if (subKind == kArtSatPropagate) return uint64_t{points} * kArtSatPositionSize;
  if (subKind == kArtSatViewer) return uint64_t{points} * sizeof(ARTSAT_VIEW_POINT);
  if (IsMatchSubKind(subKind)) return kArtSatMatchSize;
  if (IsTextsSubKind(subKind)) return kArtSatTextsSize;
  // Sub-kind 103 ends here: its satellites are read as heads alone.
  return 0;
}

// A text field of the answer, terminated within its room.
void CopyText(char* out, size_t room, const uint8_t* field, size_t width) {
  // The field may fill its width without a terminator, so the search stops at width. A 32-byte
  // name copied into 32 bytes of room keeps at most 31 characters.
  const size_t n = std::min(room - 1, strnlen(reinterpret_cast<const char*>(field), width));
  std::memcpy(out, field, n);
  std::memset(out + n, 0, room - n);
}

// The three element-set texts that lead match and texts records.
ARTSAT_TLE_INFO ElementTexts(const uint8_t* record) {
  ARTSAT_TLE_INFO info{};
  CopyText(info.nameLine, sizeof info.nameLine, record, kArtSatTextSize);
  CopyText(info.line1, sizeof info.line1, record + kArtSatTextSize, kArtSatTextSize);
  CopyText(info.line2, sizeof info.line2, record + 2 * kArtSatTextSize, kArtSatTextSize);
  if (std::strlen(info.line1) > 2) std::strncpy(info.catalogNumber, info.line1 + 2, 5);
  return info;
}

// A match record: texts, 4 reserved bytes, the service value, the designator, epoch, eccentricity,
// inclination, node and revolutions per day, the altitude and the shadow flag.
ARTSAT_TLE_INFO MatchInfo(const uint8_t* record) {
  ARTSAT_TLE_INFO info = ElementTexts(record);
  info.serviceValue = ReadLE<int32_t>(record + 304);
  CopyText(info.designator, sizeof info.designator, record + 308, 20);
  double* values[] = {&info.epoch, &info.eccentricity, &info.inclination, &info.node, &info.revsPerDay};
  // The five doubles fill bytes 328 to 367, so the pointer order above is the file's order.
  for (size_t k = 0; k < 5; ++k) *values[k] = ReadLE<double>(record + 328 + 8 * k);
  // Stored as a 4-byte float, unlike the doubles before it.
  info.altitude = ReadLE<float>(record + 368);
  info.inShadow = ReadLE<int32_t>(record + 372) != 0 ? 1 : 0;
  return info;
}

// The data of one satellite after its head; the reader holds enough bytes.
void ReadArtSatData(ByteReader& reader, int32_t subKind, ARTSAT_POS& satellite) {
  const auto points = static_cast<size_t>(satellite.pointCount);
  if (subKind == kArtSatPropagate) {
    satellite.times.resize(points);
    satellite.ephPoints.assign(points, ARTSAT_EPH_POINT{});
    for (size_t p = 0; p < points; ++p) {
      double jd = 0, values[6] = {};
      reader.Read(jd);
      for (double& value : values) reader.Read(value);
      JDToUnixTime(&satellite.times[p], jd);
      ARTSAT_EPH_POINT& point = satellite.ephPoints[p];
      point.ra = values[0];
      point.dec = values[1];
      point.range = static_cast<float>(values[2]);
      point.altitude = static_cast<float>(values[3]);
      point.azimuth = static_cast<float>(values[4]);
      point.inShadow = values[5] != 0 ? 1 : 0;
    }
  } else if (subKind == kArtSatViewer) {
    satellite.viewPoints.resize(points);
    // The bytes go straight into the struct, so its layout, fixed by the asserts beside its
    // declaration, is the file format.
    for (auto& point : satellite.viewPoints) reader.ReadBytes(&point, sizeof point);
  } else if (IsMatchSubKind(subKind) || IsTextsSubKind(subKind)) {
    // Sized for the larger of the two record types, so either fits.
    uint8_t record[kArtSatMatchSize] = {};
    const size_t size = IsMatchSubKind(subKind) ? kArtSatMatchSize : kArtSatTextsSize;
    reader.ReadBytes(record, size);
    if (IsMatchSubKind(subKind)) {
      satellite.tleInfo = MatchInfo(record);
    } else {
      satellite.tleInfo = ElementTexts(record);
      satellite.tleInfo->storeId = ReadLE<int32_t>(record + 300);
    }
  }
}

// The satellites of one block; empty when the block fails its checks.
ArtSatPosList ArtSatResultsOfBlock(std::span<const uint8_t> block, int32_t subKind) {
  ArtSatPosList satellites;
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
  // Dividing avoids an overflowing product, and each is at least 68, so never zero. With 10 points
  // of sub-kind 100 a satellite takes 68 + 560 = 628 bytes, so 1256 remaining bytes admit a count
  // of 2 and refuse 3.
  if (reader.Remaining() / each < static_cast<uint64_t>(count)) return satellites;
  satellites.resize(static_cast<size_t>(count));
  for (auto& satellite : satellites) {
    uint8_t identity[64];
    reader.ReadBytes(identity, sizeof identity);
    CopyText(satellite.objectNumber, sizeof satellite.objectNumber, identity, 32);
    CopyText(satellite.name, sizeof satellite.name, identity + 32, 32);
    reader.Read(satellite.groupCode);
    // The block states one point count, which all its satellites share.
    satellite.pointCount = points;
    ReadArtSatData(reader, subKind, satellite);
  }
  return satellites;
}

}  // namespace

bool LoadArtSatPositions(const std::string& path, int32_t subKind, ArtSatPosList* results) {
  if (subKind < 100 || subKind > 108) return false;
  FindOrbResultReader reader;
  if (!reader.Open(path, 100, 999)) return false;
  std::vector<ArtSatPosList> lists;
  for (uint32_t b = 0; b < reader.BlockCount(); ++b) {
    std::span<const uint8_t> block;
    if (!reader.NextBlock(&block)) return false;
    // A block refused by its checks adds an empty list and reading goes on, whereas a failed
    // NextBlock ends the whole load.
    lists.push_back(ArtSatResultsOfBlock(block, subKind));
  }
  // Merging last keeps *results untouched when a later block cannot be read.
  MergeBlockListsInTurn(lists, results);
  return true;
}

bool LoadArtSatPositions(int32_t subKind, ArtSatPosList* results) {
  return LoadArtSatPositions(GetOnlineFindOrbResultPath(), subKind, results);
}
