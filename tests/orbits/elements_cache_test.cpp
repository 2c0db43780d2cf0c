// The element caches against bytes written by hand from the record layout.
#include "orbits/elements_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the value's bytes in the machine's own order. memcpy is used because an offset into a
// byte vector need not suit the type's alignment. The caller keeps offset and size within the
// vector.
template <class T>
void Poke(Bytes& b, size_t offset, T value) {
  std::memcpy(b.data() + offset, &value, sizeof value);
}

// One record laid out by offset: Ceres-like values, a position-valid flag of 1 and a foreign key
// (both replaced on reading), a user-toggled flag bit.
Bytes RecordBytes() {
  // A record is 264 bytes. The zero fill ends the texts and leaves the gaps between fields at 0,
  // which the byte comparison after writing relies on.
  Bytes b(264, 0);
  std::memcpy(b.data() + 0, "00001", 5);
  std::memcpy(b.data() + 12, "     (1)", 8);
  std::memcpy(b.data() + 24, "Ceres", 5);
  Poke<float>(b, 76, 3.4f);
  Poke<float>(b, 80, 0.15f);
  Poke<int16_t>(b, 84, 2020);
  Poke<int16_t>(b, 86, 5);
  Poke<int16_t>(b, 88, 31);
  Poke<int16_t>(b, 90, 1);
  Poke<double>(b, 96, 162.68631);
  Poke<double>(b, 104, 73.73161);
  Poke<double>(b, 112, 80.28698);
  Poke<double>(b, 120, 10.58862);
  Poke<double>(b, 128, 0.0775571);
  Poke<double>(b, 136, 0.21406009);
  Poke<double>(b, 144, 2.7676569);
  Poke<double>(b, 160, 6.5);
  // The perihelion date is a 2-byte year followed by month, day, hour and minute in one byte each.
  Poke<int16_t>(b, 168, 2019);
  b[170] = 11;
  b[171] = 7;
  b[172] = 6;
  b[173] = 30;
  Poke<double>(b, 176, 2.55);
  Poke<double>(b, 184, 101.5);
  Poke<double>(b, 192, -26.75);
  Poke<double>(b, 216, 999.0);
  Poke<int32_t>(b, 232, 77);
  Poke<double>(b, 240, 12.5);
  Poke<uint32_t>(b, 256, 1u << 25);
  return b;
}

// The count is signed and independent of the records that follow, so a test can announce a
// negative or a wrong number.
Bytes Header(uint32_t version, int32_t count) {
  Bytes b(8, 0);
  Poke<uint32_t>(b, 0, version);
  Poke<int32_t>(b, 4, count);
  return b;
}

// The first argument is taken by value and extended, so the caller's vector stays unchanged and
// calls can be nested.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Opening the stream empties an existing file, and the temporary stream closes at the end of the
// statement, so the bytes are complete before the next read.
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Reads raw bytes without skipping any. A file that cannot be opened gives an empty vector.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ElementsCache, ReadsHandWrittenRecordsAndWritesThemBack) {
  testsupport::TempDir dir;
  const std::string path = (dir / "MPCORB.DAT.bin").string();
  const Bytes header = Header(0x20008, 2);
  // Fixes the byte order: 0x20008 is stored as 08 00 02 00. On a machine with the other order this
  // check would fail before the cache is read.
  EXPECT_EQ(header, (Bytes{0x08, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00}));
  WriteFile(path, Concat(Concat(header, RecordBytes()), RecordBytes()));

  ElementList list;
  ASSERT_EQ(ReadElementsCache(path, kElementsSourceAsteroid, &list), CacheReadResult::kOk);
  ASSERT_EQ(list.size(), 2u);
  const OBJ_KNOWN& r = list.front();
  EXPECT_STREQ(r.designation, "00001");
  EXPECT_STREQ(r.number, "     (1)");
  EXPECT_STREQ(r.name, "Ceres");
  EXPECT_FLOAT_EQ(r.H, 3.4f);
  EXPECT_FLOAT_EQ(r.G, 0.15f);
  EXPECT_EQ(r.epoch_year, 2020);
  EXPECT_EQ(r.epoch_month, 5);
  EXPECT_EQ(r.epoch_day, 31);
  EXPECT_EQ(r.position_valid, 0);                    // cleared on reading
  EXPECT_EQ(r.source_key, kElementsSourceAsteroid);  // the file's source
  EXPECT_DOUBLE_EQ(r.M, 162.68631);
  EXPECT_DOUBLE_EQ(r.w, 73.73161);
  EXPECT_DOUBLE_EQ(r.node, 80.28698);
  EXPECT_DOUBLE_EQ(r.i, 10.58862);
  EXPECT_DOUBLE_EQ(r.e, 0.0775571);
  EXPECT_DOUBLE_EQ(r.n, 0.21406009);
  EXPECT_DOUBLE_EQ(r.a, 2.7676569);
  EXPECT_DOUBLE_EQ(r.perihelion_hours, 6.5);
  EXPECT_EQ(r.perihelion_year, 2019);
  EXPECT_EQ(r.perihelion_month, 11);
  EXPECT_EQ(r.perihelion_day, 7);
  EXPECT_EQ(r.perihelion_hour, 6);
  EXPECT_EQ(r.perihelion_minute, 30);
  EXPECT_DOUBLE_EQ(r.q, 2.55);
  EXPECT_DOUBLE_EQ(r.ra, 101.5);
  EXPECT_DOUBLE_EQ(r.dec, -26.75);
  EXPECT_DOUBLE_EQ(r.pa, 999.0);
  EXPECT_DOUBLE_EQ(r.x, 12.5);
  EXPECT_EQ(r.flags, 1u << 25);

  // Written back, only the two fields set on reading differ from the hand-written bytes; records
  // of other sources are left out.
  OBJ_KNOWN other = r;
  // The list now has three entries but only two of the asked source, so the header must count the
  // records written and not the list.
  other.source_key = kElementsSourceComet;
  list.push_back(other);
  const std::string written = (dir / "again.bin").string();
  ASSERT_TRUE(WriteElementsCache(written, kElementsSourceAsteroid, list));
  Bytes expected = RecordBytes();
  Poke<int16_t>(expected, 90, 0);
  Poke<int32_t>(expected, 232, kElementsSourceAsteroid);
  // Comparing the whole file also covers the bytes between the fields, which must be written as 0.
  EXPECT_EQ(ReadFile(written), Concat(Concat(Header(0x20008, 2), expected), expected));
}

TEST(ElementsCache, InvalidFilesAreNotTrusted) {
  testsupport::TempDir dir;
  const Bytes one = RecordBytes();
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The length has to be exactly 8 + 264 * count. One record with a count of 2 gives 272 bytes
  // where 536 are needed, and a single byte too many is refused as well.
  const Case cases[] = {
      {"another version word", Concat(Header(0x20007, 1), one)},
      {"a negative count", Concat(Header(0x20008, -1), one)},
      {"fewer records than counted", Concat(Header(0x20008, 2), one)},
      {"bytes beyond the records", Concat(Concat(Header(0x20008, 1), one), Bytes{0})},
      {"half a record", Concat(Header(0x20008, 1), Bytes(100, 0))},
      {"a short header", Bytes{0x08, 0x00, 0x02, 0x00}},
      {"an empty file", Bytes{}},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / "cache.bin").string();
    WriteFile(path, c.bytes);
    ElementList list;
    EXPECT_EQ(ReadElementsCache(path, kElementsSourceAsteroid, &list), CacheReadResult::kInvalid) << c.what;
    // Some cases begin with a complete record; even that one must not be left in the list.
    EXPECT_TRUE(list.empty()) << c.what;
  }
  ElementList list;
  // A missing file gives the same result as a damaged one, so a caller needs no separate test for
  // it.
  EXPECT_EQ(ReadElementsCache((dir / "missing.bin").string(), 100, &list), CacheReadResult::kInvalid);

  // A count of 0 is a valid, empty cache.
  WriteFile((dir / "empty.bin").string(), Header(0x20008, 0));
  EXPECT_EQ(ReadElementsCache((dir / "empty.bin").string(), 100, &list), CacheReadResult::kOk);
  EXPECT_TRUE(list.empty());
}

TEST(ElementsCache, UnterminatedTextsAndAbort) {
  testsupport::TempDir dir;
  const std::string path = (dir / "cache.bin").string();
  Bytes record = RecordBytes();
  // The 50 bytes fill the name field from offset 24 to 73. Reading must still end the text inside
  // the field, so the last letter gives way to the NUL and 49 remain.
  std::memset(record.data() + 24, 'A', 50);  // a name field without its NUL
  WriteFile(path, Concat(Concat(Concat(Header(0x20008, 3), record), record), record));
  ElementList list;
  ASSERT_EQ(ReadElementsCache(path, kElementsSourceComet, &list), CacheReadResult::kOk);
  EXPECT_EQ(std::string(list.front().name), std::string(49, 'A'));

  // An abort before the second record appends nothing.
  ElementList aborted;
  // The callback answers true at its second call only. The first of the three records has been
  // read by then, and the list must stay empty all the same.
  int calls = 0;
  EXPECT_EQ(ReadElementsCache(path, kElementsSourceComet, &aborted, [&](double) { return ++calls == 2; }),
            CacheReadResult::kAborted);
  EXPECT_TRUE(aborted.empty());
}
