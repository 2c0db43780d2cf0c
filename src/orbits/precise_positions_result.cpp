// Reading precise positions from the result file.
#include "orbits/precise_positions_result.h"

#include <cstring>
#include <span>

#include "core/little_endian.h"
#include "image/ephemeris_result_file.h"
#include "orbits/findorb_result_file.h"

namespace {

constexpr uint32_t kPositionsMinKind = 100;
constexpr uint32_t kPositionsMaxKind = 999;

// The results of one block; empty when the block fails its checks.
std::vector<std::unique_ptr<OBJ_KNOWN_RESULT>> PrecisePositionsOfBlock(std::span<const uint8_t> block) {
  std::vector<std::unique_ptr<OBJ_KNOWN_RESULT>> results;
  ByteReader reader(block);
  uint32_t version = 0;
  uint32_t count = 0;
  if (!reader.Read(version) || !reader.Read(count)) return results;
  if (version != kFindOrbResultVersion || count < 1 || count > kFindOrbMaxBlockRecords) return results;
  if (reader.Remaining() / sizeof(FINDORB_OBJECT_RECORD) < count) return results;
  results.reserve(count);
  for (uint32_t k = 0; k < count; ++k) {
    FINDORB_OBJECT_RECORD record;
    reader.ReadRecord(record);
    results.push_back(std::make_unique<OBJ_KNOWN_RESULT>(ResultFromFindOrbRecord(record)));
  }
  return results;
}

}  // namespace

OBJ_KNOWN_RESULT ResultFromFindOrbRecord(const FINDORB_OBJECT_RECORD& record) {
  OBJ_KNOWN_RESULT result{};
  std::memcpy(result.designation, record.designation, sizeof result.designation);
  std::memcpy(result.number, record.number, sizeof result.number);
  std::memcpy(result.name, record.name, sizeof result.name);
  result.designation[sizeof result.designation - 1] = 0;
  result.number[sizeof result.number - 1] = 0;
  result.name[sizeof result.name - 1] = 0;
  result.H = record.H;
  result.G = record.G;
  result.epoch_year = record.epoch_year;
  result.epoch_month = record.epoch_month;
  result.epoch_day = record.epoch_day;
  result.position_valid = record.position_valid;
  result.M = record.M;
  result.w = record.w;
  result.node = record.node;
  result.i = record.i;
  result.e = record.e;
  result.a = record.a;
  result.epoch_jd = record.epoch_jd;
  result.perihelion_jd = record.perihelion_jd;
  result.q = record.q;
  result.ra = record.ra;
  result.dec = record.dec;
  result.mag = record.mag;
  result.speed = record.speed;
  result.pa = record.pa;
  result.distance = record.distance;
  for (int k = 0; k < 4; ++k) result.further[k] = record.further_a[k];
  const double place[6] = {record.altitude,  record.azimuth,       record.sun_altitude,
                           record.further_c, record.moon_altitude, record.further_d};
  for (int k = 0; k < 6; ++k) result.further[4 + k] = place[k];
  result.source_key = record.orbit_kind;
  return result;
}

bool LoadPrecisePositions(const std::string& path, OBJ_KNOWN_JOB* job) {
  FindOrbResultReader reader;
  if (!reader.Open(path, kPositionsMinKind, kPositionsMaxKind)) return false;
  std::vector<ObjKnownResults> lists;
  for (uint32_t b = 0; b < reader.BlockCount(); ++b) {
    std::span<const uint8_t> block;
    if (!reader.NextBlock(&block)) return false;
    lists.push_back(PrecisePositionsOfBlock(block));
  }
  MergeBlockListsInTurn(lists, &job->results);
  return true;
}

bool LoadPrecisePositions(OBJ_KNOWN_JOB* job) { return LoadPrecisePositions(GetOnlineFindOrbResultPath(), job); }
