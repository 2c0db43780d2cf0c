// The magnitude offset logic over a recording host: text and slider give the offsets of the
// window's scale, the slider follows a typed offset and stops at its ends, a double click goes
// back to 0, and with the photometry window closed nothing changes.
#include "lightcurve/photo_mag_offset_dlg.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingMagOffsetHost : public PhotoMagOffsetHost {
 public:
  bool ApplyMagOffset(double offset) override {
    if (!open) return false;
    applied.push_back(offset);
    return true;
  }
  bool open = true;
  std::vector<double> applied;
};

TEST(PhotoMagOffset, TextAndSliderApplyOffsetsOfTheScale) {
  RecordingMagOffsetHost host;
  CPhotoMagOffsetDlg dlg(&host);
  EXPECT_EQ(dlg.GetOffset(), 0);
  EXPECT_EQ(dlg.SliderPosition(), 500);
  EXPECT_EQ(dlg.OffsetText(), "0.00");

  // Typed offsets: applied as typed (outside -5..5 too), the slider held to its ends.
  struct Typed {
    double value;
    int slider;
    const char* text;
  };
  const Typed typed[] = {{7.5, 1000, "7.50"}, {-2.5, 250, "-2.50"}, {1.2345, 623, "1.23"},
                         {-40, 0, "-40.00"},  {1e300, 1000, "1" /* prefix only */}};
  for (const Typed& t : typed) {
    ASSERT_TRUE(dlg.OnTextChanged(t.value));
    EXPECT_EQ(host.applied.back(), t.value);
    EXPECT_EQ(dlg.SliderPosition(), t.slider) << t.value;
    EXPECT_EQ(dlg.OffsetText().rfind(t.text, 0), 0u) << dlg.OffsetText();
  }

  // Slider positions: position / 1000 x 10 - 5.
  const std::pair<int, double> slid[] = {{250, -2.5}, {0, -5}, {1000, 5}, {501, 0.01}};
  for (const auto& [position, offset] : slid) {
    ASSERT_TRUE(dlg.OnSlider(position));
    EXPECT_NEAR(host.applied.back(), offset, 1e-12) << position;
    EXPECT_EQ(dlg.SliderPosition(), position);
  }
  ASSERT_TRUE(dlg.OnSlider(250));
  EXPECT_EQ(dlg.OffsetText(), "-2.50");

  ASSERT_TRUE(dlg.OnSliderDoubleClick());
  EXPECT_EQ(host.applied.back(), 0);
  EXPECT_EQ(dlg.SliderPosition(), 500);
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(host.applied.back(), 0);
}

TEST(PhotoMagOffset, WithThePhotometryWindowClosedNothingChanges) {
  RecordingMagOffsetHost host;
  CPhotoMagOffsetDlg dlg(&host);
  ASSERT_TRUE(dlg.OnSlider(800));
  host.open = false;
  host.applied.clear();
  EXPECT_FALSE(dlg.OnTextChanged(7.5));
  EXPECT_FALSE(dlg.OnSlider(100));
  EXPECT_FALSE(dlg.OnSliderDoubleClick());
  EXPECT_FALSE(dlg.OnOK()) << "OK does not close";
  EXPECT_TRUE(host.applied.empty());
  EXPECT_NEAR(dlg.GetOffset(), 3, 1e-12) << "the window's own offset is kept";
  EXPECT_EQ(dlg.SliderPosition(), 800);
}

}  // namespace
