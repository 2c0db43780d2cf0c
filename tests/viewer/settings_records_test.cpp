// The viewer's settings files: bytes written by hand in the documented layouts, foreign version
// words and short files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/fits_bytes.h"
#include "support/scoped_app_data.h"
#include "viewer/display_stretch_dlg.h"
#include "viewer/settings_img_overlay.h"
#include "viewer/settings_img_viewer.h"
#include "viewer/settings_transform_display.h"

namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// Stores the low byte first whatever the host's byte order: 0x2000f becomes 0F 00 02 00. The
// string is not grown, so at + 3 must already lie inside it.
void PutU32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Copies the double as the host holds it. memcpy is needed because the record starts after a
// 4-byte version word, which leaves offsets such as 4 + 8 = 12 unaligned for a double.
void PutF64(std::string& bytes, size_t at, double v) { std::memcpy(&bytes[at], &v, 8); }

// A file of a version word followed by `size` zero bytes.
std::string Blank(uint32_t version, size_t size) {
  // The version word takes the first four bytes, which is why the tests write every position as 4
  // + n, with n the field's offset inside the record.
  std::string bytes(4 + size, '\0');
  PutU32(bytes, 0, version);
  return bytes;
}

TEST(ImgViewerSettings, ReadsTheDocumentedOffsetsAndClearsDifferentialPhotometry) {
  testsupport::ScopedAppData appData;
  std::string bytes = Blank(0x2000f, 60);
  bytes[4 + 1] = 1;                 // catalogue stars
  PutU32(bytes, 4 + 8, 128);        // zoom
  // Two's complement: 0xFFFFFE0C is 2^32 - 500, so the field must be read as signed to give -500.
  PutU32(bytes, 4 + 12, 0xFFFFFE0C);  // contrast -500
  PutU32(bytes, 4 + 16, 250);       // intensity
  bytes[4 + 20] = 1;                // inverted
  PutU32(bytes, 4 + 24, 5);         // stack method
  PutU32(bytes, 4 + 28, 2);         // stack layer
  bytes[4 + 33] = 1;                // star mask
  PutU32(bytes, 4 + 36, 100);       // manual background
  // No field is checked for this byte; the whole-file comparison after saving shows that it
  // survives the round trip.
  bytes[4 + 45] = 7;                // reserved, kept
  bytes[4 + 57] = 1;                // active comparison stars
  bytes[4 + 58] = 1;                // differential photometry
  WriteBinaryFile(appData.File("conf_img_viewer.dat"), bytes);

  SETTINGS_IMG_VIEWER s;
  ASSERT_TRUE(LoadImgViewerSettings(s));
  EXPECT_EQ(s.showCatalogStars, 1);
  EXPECT_EQ(s.zoom, 128);
  EXPECT_EQ(s.contrast, -500);
  EXPECT_EQ(s.intensity, 250);
  EXPECT_EQ(s.inverted, 1);
  EXPECT_EQ(s.stackMethod, 5);
  EXPECT_EQ(s.stackLayer, 2);
  EXPECT_EQ(s.starMask, 1);
  EXPECT_EQ(s.bkgndMode, 100);
  EXPECT_EQ(s.showActiveCompStars, 1);
  EXPECT_EQ(s.differentialPhotometry, 0);

  ASSERT_TRUE(SaveImgViewerSettings(s));
  std::string expected = bytes;
  // Byte 62 is the one difference allowed: loading cleared the flag in memory, and the save writes
  // it back as 0.
  expected[4 + 58] = 0;
  EXPECT_EQ(ReadBinaryFile(appData.File("conf_img_viewer.dat")), expected);
}

TEST(ImgViewerSettings, ForeignVersionShortOrMissingFileKeepsTheDefaults) {
  testsupport::ScopedAppData appData;
  std::string foreign = Blank(0x2000e, 60);
  PutU32(foreign, 4 + 8, 256);
  // The version is right but only 30 of the 60 record bytes follow. Zoom lies inside those 30, so
  // a load that kept a partial read would show 256 instead of 32.
  std::string shortFile = Blank(0x2000f, 30);
  PutU32(shortFile, 4 + 8, 256);
  // The explicit length 2 keeps the zero byte, at which a plain C string would end. Two bytes are
  // less than a version word, and the last entry is an empty file.
  const std::vector<std::string> files = {foreign, shortFile, std::string("\x0f\x00", 2), ""};
  for (const std::string& content : files) {
    WriteBinaryFile(appData.File("conf_img_viewer.dat"), content);
    SETTINGS_IMG_VIEWER s;
    // Fills the record with junk, so the defaults checked below must have been written by the
    // failing load itself.
    std::memset(&s, 0x55, sizeof s);
    EXPECT_FALSE(LoadImgViewerSettings(s));
    EXPECT_EQ(s.zoom, 32);
    EXPECT_EQ(s.stackMethod, 3);
    EXPECT_EQ(s.stackLayer, 1);
    EXPECT_EQ(s.bkgndMode, 101);
    EXPECT_EQ(s.contrast, 0);
    EXPECT_EQ(s.differentialPhotometry, 0);
  }
}

TEST(OverlaySettings, DefaultsAndTheHandWrittenLayout) {
  testsupport::ScopedAppData appData;
  SETTINGS_IMG_OVERLAY s;
  // The test sets no field of its own, so the record saved next is the one the failed load left
  // behind.
  EXPECT_FALSE(LoadOverlaySettings(s));
  ASSERT_TRUE(SaveOverlaySettings(s));
  const std::string saved = ReadBinaryFile(appData.File("overlay_settings_conf.dat"));
  ASSERT_EQ(saved.size(), 100u);

  std::string expected = Blank(0x20006, 96);
  for (int i = 0; i <= 15; ++i) expected[4 + i] = 1;  // track, observation and observer lines
  // Single-byte flags; the bytes skipped here, such as 16 and 20, stay 0 from Blank.
  for (int i : {17, 18, 19, 21, 44, 45}) expected[4 + i] = 1;
  PutU32(expected, 4 + 32, 2);     // magnifier 4x
  PutU32(expected, 4 + 36, 7);     // centre mark "13"
  PutU32(expected, 4 + 40, 1);     // compass bottom middle
  PutU32(expected, 4 + 48, 0xFF);  // object-info mask
  PutU32(expected, 4 + 52, 1);     // arrows only N-E
  EXPECT_EQ(saved, expected);
}

TEST(OverlaySettings, ClearMaskBitZeroTurnsEveryObjectLineOn) {
  testsupport::ScopedAppData appData;
  std::string bytes = Blank(0x20006, 96);
  PutU32(bytes, 4 + 24, 2);     // Comic Sans MS
  PutU32(bytes, 4 + 28, 4);     // 14 pt
  // 0x06 has bits 1 and 2 set. With bit 0 clear the stored choice is dropped and the mask loads as
  // 0xFF, so bits 0 to 7 read as on and bit 8 as off.
  PutU32(bytes, 4 + 48, 0x06);  // bit 0 clear
  PutF64(bytes, 4 + 64, 2.5);   // reserved, kept
  WriteBinaryFile(appData.File("overlay_settings_conf.dat"), bytes);
  SETTINGS_IMG_OVERLAY s;
  ASSERT_TRUE(LoadOverlaySettings(s));
  EXPECT_EQ(s.objectInfoMask, 0xFFu);
  for (int bit = 0; bit <= 7; ++bit) EXPECT_TRUE(IsObjectInfoFlagSet(s, bit)) << bit;
  EXPECT_FALSE(IsObjectInfoFlagSet(s, 8));
  // The default is 1, so this 0 can only have come from the file.
  EXPECT_EQ(s.overlayCompass, 0);
  EXPECT_EQ(s.reserved64[0], 2.5);
  float size = 0;
  std::string name;
  GetOverlayFont(s, &size, &name);
  EXPECT_EQ(name, "Comic Sans MS");
  EXPECT_EQ(size, 14.0f);
}

TEST(OverlaySettings, OlderVersionIsIgnored) {
  testsupport::ScopedAppData appData;
  // Zeros differ from the non-zero defaults checked below, so a field taken from this file would
  // be noticed.
  std::string bytes = Blank(0x20005, 96);  // every field zero
  WriteBinaryFile(appData.File("overlay_settings_conf.dat"), bytes);
  SETTINGS_IMG_OVERLAY s;
  EXPECT_FALSE(LoadOverlaySettings(s));
  EXPECT_EQ(s.compassPosition, 1);
  EXPECT_EQ(s.compassArrows, 1);
  EXPECT_EQ(s.magnifierLevel, 2);
  EXPECT_EQ(s.centreMark, 7);
  EXPECT_EQ(s.observerImgOrientation, 0);
  EXPECT_EQ(s.overlayCompass, 1);
}

TEST(OverlaySettings, FontFallbacks) {
  struct Case {
    int font, sizeIndex;
    const char* name;
    // Font 1 and size index 6 are in range. Font 3 and size index 7, like -1, fall back to the
    // Menlo and 10 that index 0 gives.
    float size;
  } cases[] = {{0, 0, "Menlo", 10}, {1, 6, "Courier New", 16}, {3, 7, "Menlo", 10}, {-1, -1, "Menlo", 10}};
  for (const Case& c : cases) {
    SETTINGS_IMG_OVERLAY s;
    // Sets the whole record first, so that the cases differ only in the two indices.
    SetImgOverlayDefaults(s);
    s.fontIndex = c.font;
    s.fontSizeIndex = c.sizeIndex;
    float size = 0;
    std::string name;
    GetOverlayFont(s, &size, &name);
    EXPECT_EQ(name, c.name) << c.font;
    EXPECT_EQ(size, c.size) << c.sizeIndex;
  }
}

TEST(DisplayStretchSettings, RoundTripKeepsReservedBytesAndForeignVersionGivesDefaults) {
  testsupport::ScopedAppData appData;
  std::string bytes = Blank(0x1FFFF, 88);
  bytes[4] = 0;
  PutF64(bytes, 4 + 8, 0.25);
  PutF64(bytes, 4 + 16, 1.5);
  PutF64(bytes, 4 + 24, -2.0);
  // Each reserved byte holds its own offset, so a lost, shifted or swapped byte would break the
  // final comparison. The values stay below 128 and fit a char of either signedness.
  for (int i = 32; i < 88; ++i) bytes[4 + i] = static_cast<char>(i);
  WriteBinaryFile(appData.File("settings_display_stretch.dat"), bytes);

  CDisplayStretchDlg dlg;
  ASSERT_TRUE(dlg.LoadSettings());
  EXPECT_EQ(dlg.GetSettings().hyperbolic, 0);
  EXPECT_EQ(dlg.GetSettings().min, 0.25);
  EXPECT_EQ(dlg.GetSettings().max, 1.5);
  EXPECT_EQ(dlg.GetSettings().add, -2.0);
  // Without the removal, a save that wrote nothing would still pass, since the handwritten file
  // has the expected bytes.
  std::filesystem::remove(appData.File("settings_display_stretch.dat"));
  ASSERT_TRUE(dlg.SaveSettings());
  EXPECT_EQ(ReadBinaryFile(appData.File("settings_display_stretch.dat")), bytes);

  // Only the version changes: the file and the dialog both still hold 0.25, 1.5 and -2.0, so the
  // defaults below must replace the loaded values.
  PutU32(bytes, 0, 0x20000);
  WriteBinaryFile(appData.File("settings_display_stretch.dat"), bytes);
  EXPECT_FALSE(dlg.LoadSettings());
  EXPECT_EQ(dlg.GetSettings().hyperbolic, 1);
  EXPECT_EQ(dlg.GetSettings().min, 1.0);
  EXPECT_EQ(dlg.GetSettings().max, 1.0);
  EXPECT_EQ(dlg.GetSettings().add, 0.0);
}

TEST(TransformDisplaySettings, ReadsTheRecordAndZeroesOnForeignVersion) {
  testsupport::ScopedAppData appData;
  std::string bytes = Blank(0x1FFFF, 16);
  bytes[4 + 0] = 1;
  // Byte 1, between the two set flags, stays 0, so a flag read from a neighbouring offset would
  // show.
  bytes[4 + 2] = 1;
  PutU32(bytes, 4 + 4, 1);
  PutF64(bytes, 4 + 8, 33.5);
  WriteBinaryFile(appData.File("transform_display_conf.dat"), bytes);
  SETTINGS_TRANSFORM_DISPLAY t;
  ASSERT_TRUE(LoadTransformDisplaySettings(t));
  EXPECT_EQ(t.flipHorizontal, 1);
  EXPECT_EQ(t.flipVertical, 0);
  EXPECT_EQ(t.rotate, 1);
  EXPECT_EQ(t.rotationMode, 1);
  EXPECT_EQ(t.customAngle, 33.5);

  PutU32(bytes, 0, 0x20000);
  WriteBinaryFile(appData.File("transform_display_conf.dat"), bytes);
  // t still holds rotate 1 and angle 33.5 from the first load, so the zeros below show that a
  // refused file clears the record.
  EXPECT_FALSE(LoadTransformDisplaySettings(t));
  EXPECT_EQ(t.rotate, 0);
  EXPECT_EQ(t.customAngle, 0.0);
}

}  // namespace
