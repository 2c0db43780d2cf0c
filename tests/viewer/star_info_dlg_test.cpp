// The star-information texts of catalogue and variable stars, the colour scale's star, and the
// viewer's choice of which stars to describe at a pixel.
#include "viewer/star_info_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "support/recording_message_box.h"
#include "ui/cdc.h"
#include "ui/image_surface.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/star_color_ctrl.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;

// Feeds CStarInfoDlg made-up star records and compares the texts it writes into a window double,
// first directly and then through CImgViewerDlg over a loaded frame. A null star pointer stands
// for no star of that kind, and the pair passed to ShowStar decides which text is written. The
// double keeps just the latest texts and starts from "(untouched)", which tells a text that was
// cleared from one never written. Texts and redraw counts carry over between calls within a test,
// so the order of its steps matters.
class RecordingStarInfoWindow : public StarInfoWindow {
 public:
  void SetCatalogText(const std::string& text) override { catalog = text; }
  void SetDetailsText(const std::string& text) override { details = text; }
  CStarColorCtrl* GetStarColorCtrl() override { return &ctrl; }
  void RedrawStarColor() override { ++redraws; }
  std::string catalog = "(untouched)", details = "(untouched)";
  int redraws = 0;
  CStarColorCtrl ctrl;
};

class FixedBandHost : public StarInfoHost {
 public:
  // Ignores the star, so 13.250 in the details can only have come from the host and not from the
  // star's own magnitudes.
  double GetSelectedBandMagnitude(const CATALOG_STAR&) override { return magnitude; }
  double magnitude = 13.25;
};

// A Gaia EDR3 star at RA 150 (10 h), Dec -2.5 with the given flags and millimagnitudes by slot.
CATALOG_STAR Star(uint16_t flags, std::vector<std::pair<int, uint16_t>> mags, double modelFit = 14.5) {
  CATALOG_STAR s = MakeCatalogStar();
  s.ra = 150.0;
  s.dec = -2.5;
  // Kind 4 is what the texts name "Gaia EDR3"; kPosition must change with it.
  s.kind = 4;
  s.flags = flags;
  s.magnitude = modelFit;
  // Slots are not range-checked here. 12344 is shown as 12.344.
  for (const auto& [slot, mm] : mags) s.bandMag[slot] = mm;
  return s;
}

VARIABLE_STAR Variable(double max, double min, double period, const char* name) {
  // The zeroed record supplies the terminator that strncpy omits for a name filling all but the
  // last byte.
  VARIABLE_STAR v{};
  v.ra = 150.0;
  v.dec = -2.5;
  v.max = max;
  v.min = min;
  v.period = period;
  std::strncpy(v.name, name, sizeof v.name - 1);
  return v;
}

// Both flags are needed for the list of band magnitudes; the astrometric flag alone gives only the
// model fit.
constexpr uint16_t kBands = CATALOG_STAR_ASTROMETRIC | CATALOG_STAR_PHOTOMETRIC;
constexpr uint16_t kBandsAndBV = kBands | CATALOG_STAR_HAS_BV;
// 150 / 15 = 10 h, and -2.5 degrees is -02 30 00. Band lines begin with their own line break,
// which leaves a blank line after this block; the model-fit line does not.
constexpr const char* kPosition = "Catalog=[Gaia EDR3]\r\nRA= 10 00 00.00\r\nDE=-02 30 00.0\r\n";

class StarInfoDlgTest : public ::testing::Test {
 protected:
  RecordingStarInfoWindow window_;
  FixedBandHost host_;
  // Holds pointers to the two members above, which must stay declared before it so that they
  // outlive it.
  CStarInfoDlg dlg_{&window_, &host_};
};

TEST_F(StarInfoDlgTest, CatalogStarTexts) {
  // Slots: 0 U, 1 B, 2 V, 3 R, 4 I, 5 SG, 6 SR, 7 SI, 8 SZ, 9 G, 10 RP, 11 BP.
  const CATALOG_STAR withBV = Star(kBandsAndBV, {{1, 13000}, {2, 12344}, {9, 12500}, {11, 12900}, {10, 12100}});
  dlg_.ShowStar(&withBV, nullptr);
  // The bands come out as B, V, BP, G, RP, which is neither the slot order nor the order given
  // above. B-V is 13.000 - 12.344 = 0.656.
  EXPECT_EQ(window_.catalog, std::string(kPosition) +
                                 "\r\nMag( B)=[ 13.000]\r\nMag( V)=[ 12.344]\r\nMag(BP)=[ 12.900]"
                                 "\r\nMag( G)=[ 12.500]\r\nMag(RP)=[ 12.100]\r\n  (B-V)=[  0.656]\r\n");
  // 0.66 is nearer than 0.59; 4600 (1 / 2.30352 + 1 / 1.22352) = 5756.7 K.
  EXPECT_EQ(window_.details, "Mag(selected band): 13.250\r\nClassification: G5\r\nTemperature: 5757 K\r\n");
  EXPECT_EQ(window_.redraws, 1);

  // B-V is 10.000 - 10.700 = -0.7. The second denominator would be 0.92 * -0.7 + 0.62 = -0.024, so
  // the formula has no usable result and the text gives a bound instead.
  const CATALOG_STAR hot = Star(kBandsAndBV, {{1, 10000}, {2, 10700}});
  dlg_.ShowStar(&hot, nullptr);
  EXPECT_NE(window_.details.find("Classification: B0\r\nTemperature: >363000 K\r\n"), std::string::npos)
      << window_.details;

  // B and V are filled in but must not appear, because the photometric flag is missing.
  const CATALOG_STAR astrometric = Star(CATALOG_STAR_ASTROMETRIC, {{1, 13000}, {2, 12344}}, 15.125);
  dlg_.ShowStar(&astrometric, nullptr);
  EXPECT_EQ(window_.catalog, std::string(kPosition) + "Mag(model fit)=15.125\r\n");
  EXPECT_EQ(window_.details, "[Star only used for astrometry]\r\nMag(model fit): 15.125\r\n");

  // With V alone there is no B-V line, and so neither class nor temperature.
  const CATALOG_STAR noColour = Star(kBands, {{2, 12344}});
  dlg_.ShowStar(&noColour, nullptr);
  EXPECT_EQ(window_.catalog, std::string(kPosition) + "\r\nMag( V)=[ 12.344]\r\n");
  EXPECT_EQ(window_.details, "Mag(selected band): 13.250\r\n");
}

TEST_F(StarInfoDlgTest, TheScaleMarksOnlyAStarWithAColour) {
  constexpr int kW = 300, kH = 90;
  // The pixel inside the star's triangle above the bar at B-V 0.656 (the Sun's below it).
  const auto starPixel = [&] {
    // A new surface for each call, so no mark from an earlier drawing can be read back.
    ImageSurface surface(kW, kH);
    surface.Draw([&] {
      CDC dc;
      tagHDC hdc;
      dc.GetAttributes(hdc);
      const double rect[4] = {0, 0, kW, kH};
      window_.ctrl.Draw(hdc, rect);
    });
    const SurfacePixel p = surface.PixelAt(static_cast<int>(window_.ctrl.BVToX(0.656)), kH / 2 - 14);
    // Packed as 0xRRGGBB to compare with LookupStarColor.
    return (static_cast<uint32_t>(p.red) << 16) | (static_cast<uint32_t>(p.green) << 8) | p.blue;
  };
  const CATALOG_STAR withBV = Star(kBandsAndBV, {{1, 13000}, {2, 12344}});
  dlg_.ShowStar(&withBV, nullptr);
  EXPECT_EQ(starPixel(), LookupStarColor(window_.ctrl.GetTable(), 0.656));
  // B and V are the same as before; only the B-V flag is gone, and that alone must remove the
  // star.
  const CATALOG_STAR noColour = Star(kBands, {{1, 13000}, {2, 12344}});
  dlg_.ShowStar(&noColour, nullptr);
  EXPECT_EQ(starPixel(), 0xFFFFFFu) << "no star on the scale";
  // Puts the mark back first. Without this the scale would already be empty and the next check
  // would prove nothing.
  dlg_.ShowStar(&withBV, nullptr);
  const VARIABLE_STAR v = Variable(12.1, 0.8, 0, "V");
  dlg_.ShowStar(nullptr, &v);
  EXPECT_EQ(starPixel(), 0xFFFFFFu) << "a variable star alone clears it too";
}

TEST_F(StarInfoDlgTest, VariableStarDetails) {
  struct Case {
    double max, min, period;
    const char* expected;
  };
  // Zero means unknown, not a small amplitude. An amplitude may stand in either column: 12.1 + 0.8
  // gives the minimum 12.9, and 12.9 - 0.8 gives the maximum 12.1. Hours are days times 24.
  const Case cases[] = {
      // A second column below 6 is the amplitude.
      {12.1, 0.8, 0.5,
       "Period: 0.500 days\r\nPeriod: 12.000 hours\r\nMagMin: 12.900\r\nMagMax: 12.100\r\nAmplitude: 0.800\r\n"},
      {0.8, 12.9, 0, "Period: Unknown\r\nMagMin: 12.900\r\nMagMax: 12.100\r\nAmplitude: 0.800\r\n"},
      {11.0, 13.5, 2, "Period: 2.000 days\r\nPeriod: 48.000 hours\r\nMagMin: 13.500\r\nMagMax: 11.000\r\nAmplitude: 2.500\r\n"},
      {0, 13.5, 0, "Period: Unknown\r\nMagMin: 13.500\r\nMagMax: Unknown\r\nAmplitude: Unknown\r\n"},
      {11.0, 0, 0, "Period: Unknown\r\nMagMin: Unknown\r\nMagMax: 11.000\r\nAmplitude: Unknown\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CStarInfoDlg::FormatVariableStar(Variable(c.max, c.min, c.period, "DY Peg")),
              std::string(c.expected) + "Name: [DY Peg]\r\n")
        << c.max << " " << c.min;
  }
}

TEST_F(StarInfoDlgTest, VariableStarAloneBothAndNeither) {
  const VARIABLE_STAR v = Variable(12.1, 0.8, 0, "V1 Sex");
  const std::string details =
      "Period: Unknown\r\nMagMin: 12.900\r\nMagMax: 12.100\r\nAmplitude: 0.800\r\nName: [V1 Sex]\r\n";
  dlg_.ShowStar(nullptr, &v);
  EXPECT_EQ(window_.catalog, "Catalog=[VSX]\r\nRA= 10 00 00.00\r\nDE=-02 30 00.0\r\n\r\n");
  EXPECT_EQ(window_.details, details);

  const CATALOG_STAR star = Star(kBands, {{9, 12500}});
  // With both stars the catalogue star takes the catalogue text, and the variable star's details
  // follow the band magnitude.
  dlg_.ShowStar(&star, &v);
  EXPECT_EQ(window_.catalog, std::string(kPosition) + "\r\nMag( G)=[ 12.500]\r\n");
  EXPECT_EQ(window_.details, "Mag(selected band): 13.250\r\n" + details);

  // Neither: the details go, the catalogue text stays.
  dlg_.ShowStar(nullptr, nullptr);
  EXPECT_EQ(window_.catalog, std::string(kPosition) + "\r\nMag( G)=[ 12.500]\r\n");
  EXPECT_EQ(window_.details, "");
  // One redraw per ShowStar call, the one without stars included.
  EXPECT_EQ(window_.redraws, 3);
}

TEST_F(StarInfoDlgTest, AnUnterminatedNameStaysInItsField) {
  VARIABLE_STAR v = Variable(12.1, 0.8, 0, "");
  // Overwrites the last byte too, so the formatter has to stop at the field's size. The bracket
  // straight after the final A shows that it did.
  std::memset(v.name, 'A', sizeof v.name);
  const std::string text = CStarInfoDlg::FormatVariableStar(v);
  EXPECT_NE(text.find("Name: [" + std::string(sizeof v.name, 'A') + "]\r\n"), std::string::npos);
}

// The viewer picks the stars: a 200 x 200 frame at 1"/px with one catalogue star at pixel
// (100, 100) and variable stars placed by the case.
class StarInfoAtPixelTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    CImgData& image = AddImage(200, 200, std::vector<uint16_t>(200 * 200, 100));
    // FITS pixel (101, 101) is image pixel (100, 100).
    AttachWcs(image, 0, 101, 101);
    // Scale and rotation follow from the plate solution, so this comes after AttachWcs.
    image.UpdateScaleAndRotation();
    const double bands[11] = {13.0, 12.344};
    // RA 187.5, Dec 30 is the solution's reference position, which puts the star on pixel (100,
    // 100).
    catalog_.AddStar(1, 0, 187.5, 30, 0, 20, 14, bands);
    host_.catalog = &catalog_;
    host_.starInfo = &dlg_;
    viewer_ = std::make_unique<CImgViewerDlg>(&host_);
    viewer_->Init();
  }
  // A variable star at image pixel (x, y) with the sky position of the frame's solution.
  void AddVariable(double x, double y) {
    VARIABLE_STAR v = Variable(12.1, 0.8, 0, "V");
    v.x = x;
    v.y = y;
    // PixelToSky takes FITS pixels, which count from 1. A failed ASSERT leaves only this helper,
    // before the star is added.
    ASSERT_TRUE(images_[0]->PixelToSky(x + 1, y + 1, &v.ra, &v.dec));
    host_.variableStars.push_back(v);
  }

  StarCatalog catalog_{nullptr};
  RecordingStarInfoWindow window_;
  FixedBandHost starHost_;
  CStarInfoDlg dlg_{&window_, &starHost_};
  // Declared after the catalogue, window and dialog it reaches through the host, so it is
  // destroyed before them.
  std::unique_ptr<CImgViewerDlg> viewer_;
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(StarInfoAtPixelTest, BothWithinTwoPixelsElseTheNearer) {
  struct Case {
    double vx, vy;  // the variable star; vx < 0: none
    int px, py;     // the pixel asked for
    bool catalogShown, variableShown;
  };
  // In the second case the pixel is 1 px from the catalogue star and 3 px from the variable; in
  // the third these distances are swapped.
  const Case cases[] = {
      {101.5, 100, 101, 100, true, true},  // 1.5 px apart: the same star
      {104, 100, 101, 100, true, false},   // 4 px apart, the catalogue star nearer
      {104, 100, 103, 100, false, true},   // the variable star nearer
      {-1, 0, 102, 101, true, false},      // only the catalogue star
      {150, 150, 148, 150, false, true},   // only the variable star (no catalogue star within 5 px)
  };
  for (const Case& c : cases) {
    host_.variableStars.clear();
    if (c.vx >= 0) AddVariable(c.vx, c.vy);
    // Reset for each case, so a text left by the previous one cannot satisfy the checks.
    window_.catalog = window_.details = "(untouched)";
    ASSERT_TRUE(viewer_->ShowStarInfoAtPixel(c.px, c.py)) << c.vx;
    // rfind from position 0 tests for a prefix. When both stars are shown the heading is the
    // catalogue star's.
    EXPECT_EQ(window_.catalog.rfind(c.catalogShown ? "Catalog=[CMC15]" : "Catalog=[VSX]", 0), 0u)
        << c.vx << "\n" << window_.catalog;
    EXPECT_EQ(window_.details.find("Name: [V]") != std::string::npos, c.variableShown) << c.vx << "\n" << window_.details;
  }
  EXPECT_EQ(host_.shownWindows, std::vector<std::string>(std::size(cases), "WndStarInfo"));
}

TEST_F(StarInfoAtPixelTest, NothingNearOrNoWindowTellsTheUser) {
  // About 113 px from the star. This call only returns false; the single alert counted below comes
  // from the centre variant.
  EXPECT_FALSE(viewer_->ShowStarInfoAtPixel(20, 20));
  EXPECT_TRUE(host_.shownWindows.empty());
  EXPECT_EQ(window_.catalog, "(untouched)");

  viewer_->CenterOnXY(20, 20);
  viewer_->ShowStarInfoAtCenter();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "There is no catalog star at this location");

  // A star, but the window could not be had.
  host_.starInfo = nullptr;
  viewer_->CenterOnXY(100, 100);
  viewer_->ShowStarInfoAtCenter();
  EXPECT_EQ(alerts_.Count(), 2u);
}

}  // namespace
