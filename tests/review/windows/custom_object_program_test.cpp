// The position entries in the program on the sample field: the viewer's Location > "Center on
// RA/Dec" runs the sky-position entry modally and centres on astropy's pixel of the typed position;
// Cancel leaves the view and the file; "Center on X/Y" runs the pixel entry and keeps its 8 bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "controller/windows/modal_driver.h"
#include "core/windows/my_window.h"
#include "review/windows/wnd_custom_object.h"
#include "review/windows/wnd_custom_object_pixel.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/sanitized_build.h"
#include "support/test_paths.h"
#include "viewer/windows/demofield_viewer_fixture.h"

namespace windowtest {
namespace {

template <class T>
T* ControllerOf(QWidget* w) {
  auto* window = dynamic_cast<MyWindow*>(w);
  return window ? dynamic_cast<T*>(window->controller()) : nullptr;
}

class CustomObjectProgramTest : public DemofieldViewerTest {
 protected:
  std::string FileBytes(const char* name) const { return testsupport::ReadBinaryFile(appData_.File(name)); }
  std::pair<int, int> Centre() const {
    int x = 0, y = 0;
    viewer_->GetCenter(&x, &y);
    return {x, y};
  }
};

TEST_F(CustomObjectProgramTest, CentreOnTypedSkyAndPixelPositions) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the logic tests check the entries there");
  // astropy's sky position of FITS pixel (101, 201): the viewer's image pixel (100, 200).
  const std::string frame = (testsupport::SamplesDir() / "demofield" / "frame000.fit").string();
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "astrometry" / "wcs_reference.py", {"forward", frame, "101", "201"});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const nlohmann::json sky = nlohmann::json::parse(r.out);
  const double ra = sky[0][0].get<double>(), dec = sky[0][1].get<double>();
  char raText[32], decText[32];
  std::snprintf(raText, sizeof raText, "%.9f", ra);
  std::snprintf(decText, sizeof decText, "%.9f", dec);

  bool driven = false;
  DriveModalWhenShown("Custom Object", [&](QWidget* w) {
    auto* entry = ControllerOf<WndCustomObject>(w);
    if (entry == nullptr) return;
    driven = true;
    entry->fields().raDecimal->setText(raText);
    entry->fields().decDecimal->setText(decText);
    entry->btnOK_Decimal()->click();
  });
  wnd_->performMenuAction("onLocationCenterRADec");
  Flush();
  ASSERT_TRUE(driven);
  EXPECT_EQ(Centre(), std::make_pair(100, 200));
  const std::string saved = FileBytes("custom_obj_conf.dat");
  ASSERT_EQ(saved.size(), 69u);
  std::vector<uint8_t> head(20);
  testsupport::PutBytesAt(head, 0, uint32_t{0x20001});
  // The record keeps the typed values.
  testsupport::PutBytesAt(head, 4, std::strtod(raText, nullptr));
  testsupport::PutBytesAt(head, 12, std::strtod(decText, nullptr));
  EXPECT_EQ(saved.substr(0, 20), std::string(head.begin(), head.end()));
  EXPECT_EQ(saved[68], 0) << "Dec positive";

  // Cancel: the entry shows the last position and changes nothing.
  viewer_->CenterOnXY(10, 10);
  std::string shownRa;
  DriveModalWhenShown("Custom Object", [&](QWidget* w) {
    auto* entry = ControllerOf<WndCustomObject>(w);
    if (entry == nullptr) return;
    shownRa = entry->fields().raDecimal->text().toStdString();
    entry->btnCancel()->click();
  });
  wnd_->performMenuAction("onLocationCenterRADec");
  Flush();
  char expectedRa[32];
  std::snprintf(expectedRa, sizeof expectedRa, "%f", ra);
  EXPECT_EQ(shownRa, expectedRa);
  EXPECT_EQ(Centre(), std::make_pair(10, 10));
  EXPECT_EQ(FileBytes("custom_obj_conf.dat"), saved);

  // The pixel entry: its file is two 32-bit integers, no version word.
  DriveModalWhenShown("Custom Object Pixel", [&](QWidget* w) {
    auto* entry = ControllerOf<WndCustomObjectPixel>(w);
    if (entry == nullptr) return;
    entry->txtX()->setText("300");
    entry->txtY()->setText("50");
    entry->btnOK()->click();
  });
  wnd_->performMenuAction("onLocationCenterXY");
  Flush();
  EXPECT_EQ(Centre(), std::make_pair(300, 50));
  std::vector<uint8_t> pixel(8);
  testsupport::PutBytesAt(pixel, 0, int32_t{300});
  testsupport::PutBytesAt(pixel, 4, int32_t{50});
  EXPECT_EQ(FileBytes("cust_obj_pixel_conf.dat"), std::string(pixel.begin(), pixel.end()));
}

}  // namespace
}  // namespace windowtest
