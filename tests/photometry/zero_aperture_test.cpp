// The zero-aperture run over a recording host: the range refusals in their order, one measurement
// per radius with a default record of that radius and the override set, the live record and
// override put back, and the file against bytes written by hand.
#include "photometry/zero_aperture_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

struct ZeroApertureMeasure {
  APERTURE_SETTINGS live;
  double override;
};

class RecordingZeroApertureHost : public ZeroApertureHost {
 public:
  bool HasImgViewer() override { return viewer; }
  APERTURE_SETTINGS GetApertureSettings() override { return live; }
  void SetApertureSettings(const APERTURE_SETTINGS& settings) override { live = settings; }
  double GetApertureRadiusOverride() override { return override; }
  void SetApertureRadiusOverride(double radius) override { override = radius; }
  void CreateObservationAtViewerCenter() override { measures.push_back({live, override}); }

  bool viewer = true;
  APERTURE_SETTINGS live{};
  double override = -1;
  std::vector<ZeroApertureMeasure> measures;
};

// Version 0x1FFFF, then minRadius, maxRadius and 56 zero bytes, little-endian.
std::string ZeroApertureFile(int32_t minRadius, int32_t maxRadius) {
  std::string bytes(4 + 64, '\0');
  const unsigned char head[12] = {0xFF,
                                  0xFF,
                                  0x01,
                                  0x00,
                                  static_cast<unsigned char>(minRadius),
                                  0,
                                  0,
                                  0,
                                  static_cast<unsigned char>(maxRadius),
                                  0,
                                  0,
                                  0};
  std::memcpy(bytes.data(), head, sizeof head);
  return bytes;
}

TEST(ZeroAperture, RangeRefusalsInTheirOrder) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  RecordingZeroApertureHost host;
  CZeroApertureDlg dlg(&host);
  struct Row {
    int min, max;
    const char* refusal;  // null: accepted
  };
  const Row rows[] = {
      {1, 30, "Min value must be at least 2"},  // whatever the maximum
      {1, 0, "Min value must be at least 2"},
      {10, 26, "Max value must not exceed 25"},
      {7, 5, "Min value must not exceed max value"},
      {2, 25, nullptr},
  };
  for (const Row& r : rows) {
    const size_t before = alerts.Count();
    host.measures.clear();
    EXPECT_EQ(dlg.OnCreate(r.min, r.max), r.refusal == nullptr) << r.min << "/" << r.max;
    if (r.refusal) {
      ASSERT_EQ(alerts.Count(), before + 1) << r.min << "/" << r.max;
      EXPECT_EQ(alerts.LastAlert(), std::string("Error: ") + r.refusal);
      EXPECT_EQ(alerts.Alerts().back().request.style, MessageBoxStyle::kCritical);
      EXPECT_TRUE(host.measures.empty());
    } else {
      EXPECT_EQ(alerts.Count(), before);
      EXPECT_EQ(host.measures.size(), 24u);
    }
  }
  // A refused range is not saved: the file holds the last accepted one.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_zero_aperture.dat")), ZeroApertureFile(2, 25));
}

TEST(ZeroAperture, OneDefaultRecordPerRadiusThenLiveRecordAndOverridePutBack) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  RecordingZeroApertureHost host;
  // The user's own record: an ellipse with its own dead zone and annulus.
  InitApertureSettings(&host.live);
  host.live.shape[0] = APERTURE_ELLIPSE;
  host.live.radius1[0] = 8.5;
  host.live.radius2[0] = 3.25;
  host.live.deadZone[0] = -120;
  host.live.skyAnnulus[1] = 14;
  host.live.sameAperture = 0;
  host.override = 3.5;
  const APERTURE_SETTINGS before = host.live;

  CZeroApertureDlg dlg(&host);
  ASSERT_TRUE(dlg.OnCreate(2, 2));
  ASSERT_EQ(host.measures.size(), 1u) << "2/2: exactly one observation";
  EXPECT_EQ(host.measures[0].override, 2) << "the centroid box of 4";

  host.measures.clear();
  ASSERT_TRUE(dlg.OnCreate(2, 7));
  ASSERT_EQ(host.measures.size(), 6u);
  for (size_t i = 0; i < host.measures.size(); ++i) {
    const double r = 2 + static_cast<double>(i);
    const APERTURE_SETTINGS& a = host.measures[i].live;
    EXPECT_EQ(host.measures[i].override, r);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(a.radius1[k], r);
      EXPECT_EQ(a.radius2[k], r);
      EXPECT_EQ(a.deadZone[k], 2);
      EXPECT_EQ(a.skyAnnulus[k], 9);
      EXPECT_EQ(a.shape[k], APERTURE_CIRCLE);
      EXPECT_EQ(a.rotation[k], 0);
    }
    EXPECT_EQ(a.sameAperture, 1);
  }
  EXPECT_EQ(std::memcmp(&host.live, &before, sizeof before), 0) << "the live record put back";
  EXPECT_EQ(host.override, 3.5);
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_zero_aperture.dat")), ZeroApertureFile(2, 7));

  // Without an image viewer the range is saved and nothing is measured.
  host.viewer = false;
  host.measures.clear();
  EXPECT_TRUE(dlg.OnCreate(3, 9));
  EXPECT_TRUE(host.measures.empty());
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_zero_aperture.dat")), ZeroApertureFile(3, 9));

  // Reading back; a foreign version word leaves the defaults.
  CZeroApertureDlg reader(&host);
  reader.LoadSettings();
  EXPECT_EQ(reader.GetSettings().minRadius, 3);
  EXPECT_EQ(reader.GetSettings().maxRadius, 9);
  std::string foreign = ZeroApertureFile(4, 5);
  foreign[2] = 0x02;
  testsupport::WriteBinaryFile(appData.File("settings_zero_aperture.dat"), foreign);
  reader.LoadSettings();
  EXPECT_EQ(reader.GetSettings().minRadius, 2);
  EXPECT_EQ(reader.GetSettings().maxRadius, 7);
}

}  // namespace
