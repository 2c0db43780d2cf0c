// Standard-star measurements: a synthetic standard field of known V magnitudes measured on
// plate-solved frames, the edge rule, the designated filters, the measurement file, the image
// filter pop-up's order, and the window logic's date order, delete and selection.
#include "transforms/generate_transforms_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/observatory_info.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "support/catalog_field.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/star_field.h"
#include "support/test_paths.h"
#include "transforms/std_measurement_file.h"

namespace {

// A star of magnitude v is drawn with flux 10^(-0.4 * (v - 22.5)), so V = 10 gives 100000 and V =
// 12.5 gives 10000. Its instrumental magnitude is then v - 22.5, and standard minus instrumental
// must return 22.5.
constexpr double kZeroPoint = 22.50;
constexpr int kWidth = 200, kHeight = 160;

// The context keeps a pointer to wcs and no copy, so the caller's solution must outlive it; never
// pass a temporary.
StdMeasureContext Context(const WCS_SOLUTION& wcs) {
  StdMeasureContext context;
  context.width = kWidth;
  context.height = kHeight;
  context.wcs = &wcs;
  context.pixelScale = 1.5;
  InitApertureSettings(&context.aperture);
  InitSkyBkgndSettings(&context.sky);
  InitObservatoryInfo(context.observatory);
  // Set after InitObservatoryInfo, which would otherwise overwrite it.
  context.observatory.camera_gain = 1;
  return context;
}

// A standard star at plate pixel (x, y) with magnitude V (B = V + 0.6).
STD_FIELD_STAR StarAtPixel(const WCS_SOLUTION& wcs, double x, double y, double v) {
  // Starts from an empty star, so the bands not set here keep their "no magnitude" value of -99,
  // as the U case in ErrorsAndDesignatedFilters shows.
  STD_FIELD_STAR star = NewStdStar();
  const std::array<double, 2> sky = WcsPixelToSky(wcs, x, y);
  star.ra = sky[0];
  star.dec = sky[1];
  star.magV = v;
  star.errV = 0.01;
  star.magB = v + 0.6;
  star.errB = 0.02;
  return star;
}

TEST(StdMeasurement, SyntheticStandardFieldGivesTheZeroPoint) {
  const WCS_SOLUTION wcs = testsupport::CatalogTanPlate(kWidth, kHeight, 150, 20, 1.5);
  const StdMeasureContext context = Context(wcs);
  // The pairs close to the border pin the edge rule at 30 pixels. In x, 29.6 is refused and 30.4
  // measured, and on the right 169.6 is measured and 170.4 refused (200 - 30 = 170). In y, 129.6
  // is measured and 130.4 refused (160 - 30 = 130).
  const struct {
    double x, y, v;
    bool measured;
  } stars[] = {{60, 50, 10.0, true},  {140, 60, 11.0, true},   {100, 100, 12.0, true},
               {50, 120, 12.5, true}, {29.6, 80, 11.0, false}, {150, 130.4, 11.0, false},
               {30.4, 40, 11.5, true}, {160, 129.6, 11.2, true}, {170.4, 60, 11.2, false}, {169.6, 90, 11.2, true}};
  // rendered, standards and stars run in parallel: index i is the same star in all three. The
  // refused stars are drawn too, so it is their position that rules them out and not a lack of
  // light.
  std::vector<testsupport::SyntheticStar> rendered;
  std::vector<STD_FIELD_STAR> standards;
  for (const auto& s : stars) {
    // The plate's pixel (x, y) is the centre of the pixel spanning [x - 0.5, x + 0.5).
    rendered.push_back({s.x + 0.5, s.y + 0.5, std::pow(10, -0.4 * (s.v - kZeroPoint)), 1.0});
    standards.push_back(StarAtPixel(wcs, s.x, s.y, s.v));
  }
  for (int frame = 0; frame < 3; ++frame) {
    testsupport::StarFieldOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.noise = 3;
    // Each frame gets its own noise, so the zero point has to hold for three different
    // backgrounds, yet a failure can be repeated.
    options.seed = 7 + frame;
    const std::vector<uint16_t> pixels = testsupport::RenderStarField(options, rendered);
    for (size_t i = 0; i < standards.size(); ++i) {
      // The 2 is the designated filter V, which makes magV and errV the standard values expected
      // below. Frame number and date are passed straight through to the result.
      const auto m = MeasureStdStar(context, pixels.data(), frame, 2, 1000.0 + frame, standards[i]);
      ASSERT_EQ(m.has_value(), stars[i].measured) << stars[i].x << "," << stars[i].y;
      // An optional without a value must not be dereferenced; for the refused stars the check
      // above is the whole test.
      if (!m) continue;
      EXPECT_NEAR(m->stdMag - m->instMag, kZeroPoint, 0.01) << stars[i].v;
      EXPECT_DOUBLE_EQ(m->stdMinusInst, m->stdMag - m->instMag);
      EXPECT_EQ(m->stdMag, stars[i].v);
      EXPECT_EQ(m->errStd, 0.01);
      EXPECT_EQ(m->filter, 2);
      EXPECT_EQ(m->imageIndex, frame);
      EXPECT_EQ(m->date, 1000.0 + frame);
      EXPECT_EQ(m->ra, standards[i].ra);
      EXPECT_GT(m->snr, 10);
      // The plain reciprocal holds because the ratio is above 10 here; the cap at 1 is tested
      // separately below.
      EXPECT_DOUBLE_EQ(m->errInst, 1 / m->snr);
      EXPECT_GT(m->adu, 1000);
    }
  }
}

TEST(StdMeasurement, ErrorsAndDesignatedFilters) {
  const struct {
    double snr, err;
  } errors[] = {{0.5, 1}, {1, 1}, {200, 0.005}, {4, 0.25}};
  // The error is 1 / snr but never more than 1: a ratio of 0.5 would give 2 and is held at 1,
  // while 200 gives 0.005.
  for (const auto& c : errors) EXPECT_DOUBLE_EQ(StdInstrumentalError(c.snr), c.err) << c.snr;

  // The stored filter index of each designated filter: U, B, V, R, I keep theirs; SU is stored as
  // U, SG as V, SR as R, SI as I and SZ as U.
  const int indexes[] = {0, 1, 2, 3, 4, 0, 2, 3, 4, 0};
  for (int d = 0; d < 10; ++d) EXPECT_EQ(MeasurementFilterIndex(d), indexes[d]) << d;
  // An index outside 0 to 9 falls back to 0, the same answer as for U, so the result alone cannot
  // tell a bad index from a U filter.
  EXPECT_EQ(MeasurementFilterIndex(-1), 0);
  EXPECT_EQ(MeasurementFilterIndex(10), 0);

  // Only R and SG are filled. Index 3 must then read R and index 6 SG, while U is missing and
  // yields -99.
  STD_FIELD_STAR star = NewStdStar();
  star.magR = 11.7;
  star.errR = 0.03;
  star.magSG = 12.2;
  star.errSG = 0.04;
  const WCS_SOLUTION wcs = testsupport::CatalogTanPlate(kWidth, kHeight, 150, 20, 1.5);
  const StdMeasureContext context = Context(wcs);
  const struct {
    int d;
    double mag, err;
  } mags[] = {{3, 11.7, 0.03}, {0, -99, -99}, {6, 12.2, 0.04}, {9, 0, 0}, {10, -99, -99}, {-1, -99, -99}};
  for (const auto& c : mags) {
    // Both start at 0, so a -99 proves that the function wrote its outputs, for a missing
    // magnitude as well as for an index out of range.
    double mag = 0, err = 0;
    StdMagnitudeForFilter(context, star, c.d, &mag, &err);
    EXPECT_EQ(mag, c.mag) << c.d;
    EXPECT_EQ(err, c.err) << c.d;
  }
}

TEST(StdMeasurementFile, TenOrElevenFieldsAndTheRoundTrip) {
  // Only lines with ten or eleven fields are taken. Of the six measurement lines below the first,
  // second and last survive; the one with nine, the one with twelve and the one with a comma after
  // the eleventh are dropped whole, without stopping the parse.
  std::vector<STD_MEASUREMENT> list;
  ParseStdMeasurements(
      "1700000000.500000,3,V,150.100000,20.200000,12.000000,-10.500000,0.010000,0.002000,480.000000,9000.000000\r\n"
      "1700000001.000000,4,B,150.1,20.2,12.6,-9.9,0.02,0.003,300\r\n"                 // ten: adu 4000
      "1700000002.000000,4,B,150.1,20.2,12.6,-9.9,0.02,0.003\r\n"                     // nine
      "1700000003.000000,4,B,150.1,20.2,12.6,-9.9,0.02,0.003,300,9000,1\r\n"          // twelve
      "1700000004.000000,4,B,150.1,20.2,12.6,-9.9,0.02,0.003,300,9000,\r\n"           // comma after the 11th
      "1700000005.000000,,5,,Rc,150.1,20.2,12.6,-9.9,0.02,0.003,300\n"                 // empty fields skipped
      "\r\n",
      list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].date, 1700000000.5);
  EXPECT_EQ(list[0].imageIndex, 3);
  // The filter is stored as an index and not as text: V is 2, B is 1, and Rc counts as R, 3.
  EXPECT_EQ(list[0].filter, 2);
  EXPECT_EQ(list[0].instMag, -10.5);
  EXPECT_EQ(list[0].snr, 480);
  EXPECT_EQ(list[0].adu, 9000);
  EXPECT_EQ(list[1].filter, 1);
  EXPECT_EQ(list[1].adu, 4000);
  EXPECT_EQ(list[2].imageIndex, 5);
  EXPECT_EQ(list[2].filter, 3);
  // The difference is not part of the file and parsing does not compute it: 12.6 - (-9.9) would be
  // 22.5, but the field stays 0.
  EXPECT_EQ(list[2].stdMinusInst, 0);

  // Writing always gives eleven fields with six decimals, so the ten-field line comes back out
  // with its adu of 4000 spelled out.
  const std::string text = FormatStdMeasurements(list);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "1700000000.500000,3,V,150.100000,20.200000,12.000000,-10.500000,0.010000,0.002000,480.000000,"
            "9000.000000\r\n");
  std::vector<STD_MEASUREMENT> again;
  ParseStdMeasurements(text, again);
  // Parsing appends to the list and does not clear it, so the second call makes six entries from
  // three.
  ParseStdMeasurements(text, again);
  ASSERT_EQ(again.size(), 6u);
  EXPECT_EQ(FormatStdMeasurements(std::vector<STD_MEASUREMENT>(again.begin(), again.begin() + 3)), text);
}

TEST(StdMeasurementPopUp, ImageFiltersInTheirOrder) {
  // Known filters come first in a fixed order, whatever the order of the images, and repeats
  // appear once. Other texts such as Clear follow.
  EXPECT_EQ(ImageFilterPopupItems({"V", "B", "Clear", "I", "V"}), (std::vector<std::string>{"B", "V", "I", "Clear"}));
  // "v" and "V" merge into a single V item, and Rc moves ahead of rp although it was given last.
  EXPECT_EQ(ImageFilterPopupItems({"v", "V", "rp", "Rc"}), (std::vector<std::string>{"V", "Rc", "rp"}));
  EXPECT_TRUE(ImageFilterPopupItems({}).empty());
  // A title is cut to 127 characters.
  EXPECT_EQ(ImageFilterPopupItems({std::string(200, 'x')})[0].size(), 127u);
}

// The window's controls and the program, recorded.
class MeasurementsView : public GenerateTransformsView {
 public:
  void SetImageFilterItems(const std::vector<std::string>& items) override { imageFilters = items; }
  std::string SelectedImageFilter() const override { return imageFilter; }
  void SetDesignatedFilterItems(const std::vector<std::string>& items) override { designated = items; }
  int SelectedDesignatedFilter() const override { return designatedIndex; }
  void SelectDesignatedFilter(int index) override { designatedIndex = index; }
  void SetStatus(const std::string& text) override { status = text; }
  void ReloadTable() override { ++reloads; }
  std::vector<int> SelectedRows() const override { return selected; }
  void ScrollToRow(int row) override { scrolledTo = row; }
  std::vector<std::string> imageFilters, designated;
  std::string imageFilter, status;
  int designatedIndex = 0, reloads = 0, scrolledTo = -1;
  std::vector<int> selected;
};

// Stands for a program with no images, viewer or standard fields window. The null from
// GetDlgStandardFields is what leads CreateStdMeasurements to its alert; only the filter texts and
// the last selected text carry state.
class NoProgramHost : public GenerateTransformsHost {
 public:
  CStandardFieldsDlg* GetDlgStandardFields() override { return nullptr; }
  int GetImageCount() override { return 0; }
  CImgData* GetImage(int) override { return nullptr; }
  std::vector<std::string> GetImageFilterTexts() override { return filters; }
  void SelectImagesByFilterText(const std::string& text) override { selectedFilter = text; }
  void SelectImage(int) override {}
  StdMeasureContext GetMeasureSettings() override { return {}; }
  bool HasImageViewer() override { return false; }
  bool GetViewerCenterRADec(double*, double*) override { return false; }
  const uint16_t* GetViewerPixels(double*, int*) override { return nullptr; }
  void ViewerGotoRADec(double, double) override {}
  void ShowWndStdMagPairs() override {}
  std::vector<std::string> filters;
  std::string selectedFilter;
};

TEST(GenerateTransformsDlg, DateOrderDeleteAndTheFilterPopUps) {
  MeasurementsView view;
  NoProgramHost host;
  host.filters = {"V", "B", "Clear", "I"};
  testsupport::RecordingMessageBox alerts;
  // The dialog is given pointers to view and host, so both are declared before it and are
  // destroyed after it.
  CGenerateTransformsDlg dlg(&view, &host);
  // Set before Init, which looks up the current image filter among the designated titles: "B" is
  // entry 1 of U, B, V, R, I.
  view.imageFilter = "B";
  dlg.Init();
  EXPECT_EQ(view.imageFilters, (std::vector<std::string>{"B", "V", "I", "Clear"}));
  EXPECT_EQ(view.designated, (std::vector<std::string>{"U", "B", "V", "R", "I"}));
  EXPECT_EQ(view.designatedIndex, 1);
  EXPECT_EQ(view.status, "Ready.");
  view.imageFilter = "Rc";
  dlg.OnPopUpImgFilter();
  // The images are selected by the text even when no designated filter has that title. "Rc" is not
  // taken for "R" here, unlike in the measurement file.
  EXPECT_EQ(host.selectedFilter, "Rc");
  EXPECT_EQ(view.designatedIndex, 1) << "another title leaves the designated filter";
  view.imageFilter = "I";
  dlg.OnPopUpImgFilter();
  EXPECT_EQ(view.designatedIndex, 4);

  // Without the standard fields window nothing is measured.
  dlg.CreateStdMeasurements();
  // ASSERT, because the next line indexes the first alert and would read past an empty list.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Please open the Standard Fields window first.");

  // Ten measurements in shuffled dates; equal dates keep their order (the star order of one image).
  testsupport::TempDir dir;
  std::string text;
  // The image index in each line is its position in this array, so the order after sorting can be
  // traced. The two entries dated 1 are 1 and 3, the two dated 3 are 2 and 6, and each pair must
  // keep that order.
  const double dates[] = {5, 1, 3, 1, 2, 4, 3, 6, 8, 7};
  for (int i = 0; i < 10; ++i)
    text += std::to_string(dates[i]) + "," + std::to_string(i) + ",V,1,2,3,4,5,6,7,8\r\n";
  testsupport::WriteBinaryFile(dir / "m.txt", text);
  ASSERT_TRUE(dlg.LoadStdMeasurements((dir / "m.txt").string()));
  dlg.RefreshMeasurementTable();
  std::vector<int> order;
  for (const STD_MEASUREMENT& m : dlg.GetMeasurements()) order.push_back(m.imageIndex);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 2, 6, 5, 0, 7, 9, 8}));
  EXPECT_EQ(dlg.Rows()[0].texts[0], "1");
  EXPECT_EQ(dlg.Rows()[0].texts[1], "V");
  // Dates are seconds since 1970 began; the seconds are printed without a leading zero.
  EXPECT_EQ(dlg.Rows()[0].texts[2], "1970-01-01T00:00:1.000");
  EXPECT_EQ(dlg.Rows()[0].texts[3], "3.0000");
  EXPECT_EQ(dlg.Rows()[0].texts[7], "7.00");

  // Deleting the last two rows of ten scrolls to the new last row.
  view.selected = {8, 9};
  dlg.DeleteSelectedStdMeasurements();
  EXPECT_EQ(dlg.GetMeasurements().size(), 8u);
  // The table scrolls to the last selected row, limited to the rows that remain: row 9 of ten
  // becomes 7 when eight are left. In the next deletion row 2 still exists, so it stays 2.
  EXPECT_EQ(view.scrolledTo, 7);
  EXPECT_EQ(dlg.GetMeasurements().back().imageIndex, 7);
  // Both numbers refer to the table before the deletion. The image indexes 1, 3, 4, 2, 6, 5, 0, 7
  // lose 1 and 4, which puts 3 in front.
  view.selected = {0, 2};
  dlg.DeleteSelectedStdMeasurements();
  EXPECT_EQ(view.scrolledTo, 2);
  EXPECT_EQ(dlg.GetMeasurements()[0].imageIndex, 3);

  // Save and load again: the same lines; a missing file is an error.
  ASSERT_TRUE(dlg.SaveStdMeasurements((dir / "saved.txt").string()));
  // Read as binary, so the \r\n line ends are compared as well.
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "saved.txt"), FormatStdMeasurements(dlg.GetMeasurements()));
  EXPECT_FALSE(dlg.LoadStdMeasurements((dir / "missing.txt").string()));
  // The latest alert is checked, since the recorder still holds the one about the Standard Fields
  // window.
  EXPECT_EQ(alerts.Alerts().back().request.text, "Unable to open file for reading");
  dlg.ResetStdMeasurements();
  EXPECT_TRUE(dlg.GetMeasurements().empty());
}

}  // namespace
