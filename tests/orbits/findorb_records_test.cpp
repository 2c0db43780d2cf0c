// The orbit computation records against bytes laid out by hand at their documented offsets.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/little_endian.h"
#include "orbits/findorb_records.h"

namespace {

// Copies raw bytes over a record, so the record must be trivially copyable. The fields were
// written as little-endian and are read in the machine's own order, so the two have to agree.
template <class Record>
Record RecordFromBytes(const std::vector<uint8_t>& bytes) {
  Record record;
  // Ties the record's size to the length each test gives. It cannot be an ASSERT, because that
  // returns without a value and this function has to return a record.
  EXPECT_EQ(bytes.size(), sizeof record);
  std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

TEST(FindOrbRecords, OrbitFieldsSitAtTheirOffsets) {
  // All bytes not written stay zero, so a field that has moved reads 0 or a neighbour's bytes and
  // fails its check. The length ends right after G: 328 + 8 = 336.
  std::vector<uint8_t> bytes(336, 0);
  WriteLE<double>(&bytes[0], 2460000.5);
  // The state vector starts at 8, after the epoch, so its sixth component is at 8 + 5 * 8 = 48.
  WriteLE<double>(&bytes[48], -0.25);  // vz
  // Seven characters and the closing null, which the string comparison below needs.
  std::memcpy(&bytes[56], "2024 AB", 8);
  WriteLE<double>(&bytes[120], 2459990.25);
  WriteLE<double>(&bytes[136], 0.001);   // sigma of P
  // The sigmas start at 136 with P, and the node is the tenth: 136 + 9 * 8 = 208.
  WriteLE<double>(&bytes[208], 0.002);   // sigma of the node
  WriteLE<double>(&bytes[240], 3.5);     // P
  WriteLE<double>(&bytes[256], -1.0);    // n not available
  WriteLE<double>(&bytes[288], 4.25);    // Q
  WriteLE<double>(&bytes[312], 123.0);   // node
  WriteLE<double>(&bytes[320], 17.5);    // H
  WriteLE<double>(&bytes[328], 0.15);    // G
  const auto orbit = RecordFromBytes<FINDORB_ORBIT>(bytes);
  EXPECT_EQ(orbit.epoch_jd, 2460000.5);
  EXPECT_EQ(orbit.state[5], -0.25);
  EXPECT_STREQ(orbit.name, "2024 AB");
  EXPECT_EQ(orbit.perihelion_jd, 2459990.25);
  EXPECT_EQ(orbit.sigma[0], 0.001);
  EXPECT_EQ(orbit.sigma[9], 0.002);
  EXPECT_EQ(orbit.P, 3.5);
  EXPECT_EQ(orbit.n, -1.0);
  EXPECT_EQ(orbit.Q, 4.25);
  EXPECT_EQ(orbit.node, 123.0);
  EXPECT_EQ(orbit.H, 17.5);
  EXPECT_EQ(orbit.G, 0.15);
}

TEST(FindOrbRecords, ObjectRecordFieldsSitAtTheirOffsets) {
  // The record mixes text, 16-bit integers, floats and doubles, so one wrong width or gap would
  // shift the fields behind it.
  std::vector<uint8_t> bytes(376, 0);
  WriteLE<int32_t>(&bytes[0], 200);
  std::memcpy(&bytes[4], "K24A00B", 8);
  std::memcpy(&bytes[16], "433", 4);
  std::memcpy(&bytes[28], "Eros", 5);
  WriteLE<double>(&bytes[80], 2460400.5);
  WriteLE<double>(&bytes[144], 304.3);
  WriteLE<int16_t>(&bytes[152], 2024);
  WriteLE<int16_t>(&bytes[156], 17);
  WriteLE<float>(&bytes[160], 10.4f);
  WriteLE<float>(&bytes[164], 0.46f);
  WriteLE<double>(&bytes[168], 150.125);
  WriteLE<double>(&bytes[208], 0.2);
  WriteLE<double>(&bytes[216], 1.5);
  WriteLE<double>(&bytes[264], 45.0);
  WriteLE<double>(&bytes[296], -12.0);
  WriteLE<double>(&bytes[312], 2460401.25);
  WriteLE<int16_t>(&bytes[320], 1);
  const auto record = RecordFromBytes<FINDORB_OBJECT_RECORD>(bytes);
  EXPECT_EQ(record.orbit_kind, 200);
  EXPECT_STREQ(record.designation, "K24A00B");
  EXPECT_STREQ(record.number, "433");
  EXPECT_STREQ(record.name, "Eros");
  EXPECT_EQ(record.epoch_jd, 2460400.5);
  EXPECT_EQ(record.node, 304.3);
  EXPECT_EQ(record.epoch_year, 2024);
  EXPECT_EQ(record.epoch_day, 17);
  // The literals carry the f suffix because the fields are floats: 10.4 as a double is a different
  // value and would not compare equal.
  EXPECT_EQ(record.H, 10.4f);
  EXPECT_EQ(record.G, 0.46f);
  EXPECT_EQ(record.ra, 150.125);
  EXPECT_EQ(record.distance, 0.2);
  EXPECT_EQ(record.further_a[0], 1.5);
  EXPECT_EQ(record.altitude, 45.0);
  EXPECT_EQ(record.moon_altitude, -12.0);
  EXPECT_EQ(record.point_jd, 2460401.25);
  EXPECT_EQ(record.position_valid, 1);
}

TEST(FindOrbRecords, StatisticsAndResidualFieldsSitAtTheirOffsets) {
  std::vector<uint8_t> stat(136, 0);
  WriteLE<double>(&stat[0], 0.45);
  WriteLE<double>(&stat[24], 0.03);
  // The distances are kept in planet order from offset 40, so Earth, the third, is at 40 + 2 * 8 =
  // 56.
  WriteLE<double>(&stat[56], 0.0123);  // Earth
  WriteLE<double>(&stat[112], 2460402.5);
  // The used count comes before the total. The two values differ so that swapped fields would be
  // noticed.
  WriteLE<int32_t>(&stat[124], 11);
  WriteLE<int32_t>(&stat[128], 12);
  const auto stats = RecordFromBytes<FINDORB_ORBIT_STATS>(stat);
  EXPECT_EQ(stats.rms, 0.45);
  EXPECT_EQ(stats.neo_probability, 0.03);
  EXPECT_EQ(stats.moid[2], 0.0123);
  EXPECT_EQ(stats.last_obs_jd, 2460402.5);
  EXPECT_EQ(stats.used_count, 11);
  EXPECT_EQ(stats.obs_count, 12);

  // The last field, r, starts at 288 and takes 8 bytes, which gives the record its 296.
  std::vector<uint8_t> row(296, 0);
  WriteLE<double>(&row[0], 2460401.75);
  std::memcpy(&row[8], "G96", 4);
  WriteLE<double>(&row[32], 10.5);
  WriteLE<double>(&row[64], -0.53);
  WriteLE<double>(&row[144], 1.25);
  WriteLE<double>(&row[160], 99.0);
  WriteLE<double>(&row[184], -1.0);
  WriteLE<double>(&row[256], 0.5);
  WriteLE<int32_t>(&row[276], 1);
  WriteLE<double>(&row[288], 2.75);
  const auto residual = RecordFromBytes<FINDORB_ONLINE_RESIDUAL>(row);
  EXPECT_EQ(residual.jd, 2460401.75);
  EXPECT_STREQ(residual.obs_code, "G96");
  EXPECT_EQ(residual.ra, 10.5);
  EXPECT_EQ(residual.residual_dec, -0.53);
  EXPECT_EQ(residual.rate, 1.25);
  EXPECT_EQ(residual.mag, 99.0);
  EXPECT_EQ(residual.elongation, -1.0);
  EXPECT_EQ(residual.shift_sigma, 0.5);
  EXPECT_EQ(residual.used, 1);
  EXPECT_EQ(residual.r, 2.75);
}

// The forms are tried in order: any state component other than zero makes a state vector, then M
// and a together make a minor planet, and whatever remains is a comet, even if one of the two is
// set.
TEST(FindOrbRecords, OrbitFormFollowsTheFirstFieldsThatAreSet) {
  struct Case {
    int stateIndex;  // -1: no state component set
    double M, a;
    FindOrbOrbitForm expected;
  };
  const Case cases[] = {
      {5, 0, 0, FindOrbOrbitForm::kStateVector},     // only vz set
      {0, 10, 2.5, FindOrbOrbitForm::kStateVector},  // a vector wins over elements
      {-1, 10, 2.5, FindOrbOrbitForm::kMinorPlanet},
      {-1, 10, 0, FindOrbOrbitForm::kComet},
      {-1, 0, 2.5, FindOrbOrbitForm::kComet},
  };
  for (const auto& c : cases) {
    FINDORB_ORBIT orbit{};
    // A tiny value shows that the components are compared with zero itself and not with a
    // tolerance.
    if (c.stateIndex >= 0) orbit.state[c.stateIndex] = 1e-9;
    orbit.M = c.M;
    orbit.a = c.a;
    EXPECT_EQ(ClassifyFindOrbOrbit(orbit), c.expected) << c.stateIndex << " " << c.M << " " << c.a;
  }
}

}  // namespace
