// The orbital-elements settings file against bytes written by hand, its defaults and the files
// its reader refuses.
#include "orbits/settings_orbital_elements.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// Checks loading and saving of the orbital-elements settings against a stored file of 20596 bytes:
// a 4-byte version word and a fixed-layout record. StoredFile builds that file through Put, and
// the tests load it unchanged, damage it or overwrite one field. A load that succeeds must yield
// the stored values and one that fails must leave the defaults, while a save must reproduce the
// file byte for byte.
constexpr size_t kFileSize = 4 + 20592;

// Raw bytes at a record offset (the file's offset is 4 more, after the version word).
void Put(std::string& file, size_t recordOffset, std::string_view raw) { file.replace(4 + recordOffset, raw.size(), raw); }

// Version 0x20001; addresses "https://h/a.gz", "https://h/c.txt", custom path "/x/MPCORB.CUSTOM";
// margin 2.5, match 3.0', 0.5"/min, 45 degrees; precise off; downloads at 1700000000 and
// 1700003600; settings integer 7; update index 3 ("12 hours"); larger comet margin on.
std::string StoredFile() {
  // Bytes that are not put below stay zero, including the precise flag and the gaps between
  // fields; the round trip requires the writer to produce the same zeros.
  std::string file(kFileSize, '\0');
  // The explicit length keeps the embedded zero bytes; without it the string would end after the
  // first byte.
  file.replace(0, 4, std::string("\x01\x00\x02\x00", 4));
  Put(file, 0, "https://h/a.gz");
  Put(file, 4096, "https://h/c.txt");
  Put(file, 8192, "/x/MPCORB.CUSTOM");
  // Doubles are stored as little-endian IEEE 754: these bytes read 0x4004000000000000, which is
  // 1.25 x 2 = 2.5.
  Put(file, 12288, std::string_view("\x00\x00\x00\x00\x00\x00\x04\x40", 8));  // 2.5
  Put(file, 12296, std::string_view("\x00\x00\x00\x00\x00\x00\x08\x40", 8));  // 3.0
  Put(file, 12304, std::string_view("\x00\x00\x00\x00\x00\x00\xe0\x3f", 8));  // 0.5
  Put(file, 12312, std::string_view("\x00\x00\x00\x00\x00\x80\x46\x40", 8));  // 45.0
  // The times take 8 bytes each, low byte first: 0x6553F100 is 1700000000.
  Put(file, 12328, std::string_view("\x00\xf1\x53\x65\x00\x00\x00\x00", 8));  // 1700000000
  Put(file, 12336, std::string_view("\x10\xff\x53\x65\x00\x00\x00\x00", 8));  // 1700003600
  Put(file, 20568, std::string_view("\x07\x00\x00\x00", 4));
  Put(file, 20572, std::string_view("\x03\x00\x00\x00", 4));
  Put(file, 20584, std::string_view("\x01", 1));
  return file;
}

TEST(SettingsOrbitalElementsTest, RoundTripMatchesTheStoredBytes) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("conf_orbital_elements.dat");
  WriteBinaryFile(path, StoredFile());
  SETTINGS_ORBITAL_ELEMENTS s;
  ASSERT_TRUE(LoadOrbitalElementsSettings(s));
  EXPECT_STREQ(s.asteroidUrl, "https://h/a.gz");
  EXPECT_STREQ(s.cometUrl, "https://h/c.txt");
  EXPECT_STREQ(s.customPath, "/x/MPCORB.CUSTOM");
  // Exact comparison is sound here because 2.5, 3.0, 0.5 and 45.0 all have exact binary
  // representations.
  EXPECT_EQ(s.windowMargin, 2.5);
  EXPECT_EQ(s.matchDistance, 3.0);
  EXPECT_EQ(s.matchSpeed, 0.5);
  EXPECT_EQ(s.matchPA, 45.0);
  EXPECT_EQ(s.computePrecise, 0);
  EXPECT_EQ(s.lastAsteroidDownload, 1700000000);
  EXPECT_EQ(s.lastCometDownload, 1700003600);
  EXPECT_EQ(s.settingsInteger, 7);
  EXPECT_EQ(s.autoUpdateIndex, 3);
  EXPECT_EQ(s.largerCometMargin, 1);
  // Emptying the file first means the bytes compared below can only come from the save.
  WriteBinaryFile(path, "");
  ASSERT_TRUE(SaveOrbitalElementsSettings(s));
  EXPECT_EQ(ReadBinaryFile(path), StoredFile());
}

TEST(SettingsOrbitalElementsTest, MissingForeignOrShortFilesKeepTheDefaults) {
  std::string foreign = StoredFile();
  foreign[0] = '\x00';  // version 0x20000
  // The dropped byte lies beyond the last field that StoredFile sets, so the length alone has to
  // cause the refusal.
  const std::string shortFile = StoredFile().substr(0, kFileSize - 1);
  const struct {
    const char* what;
    const std::string* bytes;  // null: no file
  } cases[] = {{"missing", nullptr}, {"foreign version", &foreign}, {"one byte short", &shortFile}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folder; otherwise a file from another case could spoil the missing
    // one.
    testsupport::ScopedAppData appData;
    if (c.bytes != nullptr) WriteBinaryFile(appData.File("conf_orbital_elements.dat"), *c.bytes);
    SETTINGS_ORBITAL_ELEMENTS s;
    EXPECT_FALSE(LoadOrbitalElementsSettings(s));
    EXPECT_EQ(std::string(s.asteroidUrl), "https://www.minorplanetcenter.net/iau/MPCORB/MPCORB.DAT.gz");
    EXPECT_EQ(std::string(s.cometUrl), "https://www.minorplanetcenter.net/iau/MPCORB/CometEls.txt");
    // This default is not a constant: it follows the current application data folder.
    EXPECT_EQ(std::string(s.customPath), appData.File("MPCORB.CUSTOM"));
    EXPECT_EQ(s.windowMargin, 1.5);
    EXPECT_EQ(s.matchDistance, 1.5);
    EXPECT_EQ(s.matchSpeed, 1.0);
    EXPECT_EQ(s.matchPA, 30.0);
    EXPECT_EQ(s.computePrecise, 1);
    EXPECT_EQ(s.lastAsteroidDownload, 0);
    EXPECT_EQ(s.autoUpdateIndex, 0);
    EXPECT_EQ(s.largerCometMargin, 0);
  }
}

TEST(SettingsOrbitalElementsTest, UnterminatedTextFieldsAreCutAtTheirWidth) {
  testsupport::ScopedAppData appData;
  std::string file = StoredFile();
  // The text runs right up to the comet address at offset 4096, so a reader without a limit would
  // run on into it.
  Put(file, 0, std::string(4096, 'a'));
  WriteBinaryFile(appData.File("conf_orbital_elements.dat"), file);
  SETTINGS_ORBITAL_ELEMENTS s;
  ASSERT_TRUE(LoadOrbitalElementsSettings(s));
  EXPECT_EQ(std::string(s.asteroidUrl).size(), 4095u);
  EXPECT_STREQ(s.cometUrl, "https://h/c.txt");
}

}  // namespace
