// The custom-object entries' logic: the sign of a sexagesimal Dec taken from its text, a decimal
// entry shown again sexagesimally, the records' bytes, and a short pixel file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "review/custom_object_dlg.h"
#include "review/custom_object_pixel_dlg.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Enters positions through the dialogs' OK handlers, then checks both the saved bytes and what a
// newly loaded dialog shows. The saved file is the only link between the two dialogs, so the
// scoped data folder must exist before the first one loads.
TEST(CustomObjectDlg, SignComesFromTheTextAndDecimalEntriesShowAgainSexagesimally) {
  testsupport::ScopedAppData appData;
  CCustomObjectDlg dlg;
  dlg.OnLoad();
  SKY_POSITION_TEXTS t = dlg.ControlTexts();
  t.raHours = "1";
  t.raMinutes = "30";
  t.raSeconds = "0";
  // As a number, -0 degrees loses its sign, so it has to be read from the text: -(0 + 30/60) =
  // -0.5. RA is (1 + 30/60) * 15 = 22.5 degrees.
  t.decDegrees = "-0";
  t.decMinutes = "30";
  t.decSeconds = "0";
  dlg.OnOKSexagesimal(t);
  EXPECT_DOUBLE_EQ(dlg.GetSettings().ra, 22.5);
  EXPECT_DOUBLE_EQ(dlg.GetSettings().dec, -0.5);

  t.raDecimal = "22.5";
  t.decDecimal = "-12.5";
  dlg.OnOKDecimal(t);
  // The file: version word, then RA, Dec, the six parts and the south flag (69 bytes).
  const std::string bytes = testsupport::ReadBinaryFile(GetAppDataDir() + "/custom_obj_conf.dat");
  ASSERT_EQ(bytes.size(), 69u);
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(ReadLE<uint32_t>(b), 0x20001u);
  EXPECT_DOUBLE_EQ(ReadLE<double>(b + 4), 22.5);
  EXPECT_DOUBLE_EQ(ReadLE<double>(b + 12), -12.5);
  // Offset 44 is 4 + 5 * 8, the Dec degrees part. It is stored without a sign; the south flag at
  // byte 68 carries it.
  EXPECT_DOUBLE_EQ(ReadLE<double>(b + 44), 12);
  EXPECT_EQ(b[68], 1);

  CCustomObjectDlg again;
  again.OnLoad();
  const SKY_POSITION_TEXTS shown = again.ControlTexts();
  EXPECT_EQ(shown.raHours, "1");
  EXPECT_EQ(shown.raMinutes, "30");
  EXPECT_EQ(shown.decDegrees, "-12");
  EXPECT_EQ(shown.decMinutes, "30");
  EXPECT_EQ(shown.decSeconds, "0.000");
}

TEST(CustomObjectPixelDlg, FileHoldsTwoIntegersAndAShortOneLeavesTheRestAtZero) {
  testsupport::ScopedAppData appData;
  const std::string path = GetAppDataDir() + "/cust_obj_pixel_conf.dat";
  CCustomObjectPixelDlg dlg;
  dlg.OnOK("640", "-3");
  // The explicit length is needed because the bytes contain zeros, at which a plain C string would
  // end.
  EXPECT_EQ(testsupport::ReadBinaryFile(path), std::string("\x80\x02\x00\x00\xfd\xff\xff\xff", 8));
  struct Case {
    std::string bytes;
    int x, y;
  } cases[] = {
      {std::string("\x80\x02\x00\x00\xfd\xff\xff\xff", 8), 640, -3},
      {std::string("\x07\x00\x00\x00\x01", 5), 7, 0},
      {std::string("\x07\x00", 2), 0, 0},
  };
  // In the five-byte file the second integer has one byte of four, so Y is 0 and not 1; with two
  // bytes even X stays 0.
  for (const Case& c : cases) {
    testsupport::WriteBinaryFile(path, c.bytes);
    CCustomObjectPixelDlg loaded;
    loaded.OnLoad();
    EXPECT_EQ(loaded.GetX(), c.x);
    EXPECT_EQ(loaded.GetY(), c.y);
    EXPECT_EQ(loaded.XText(), std::to_string(c.x));
  }
}

}  // namespace
