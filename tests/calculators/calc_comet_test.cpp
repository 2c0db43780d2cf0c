// The comet Afrho calculator: its results against a plain-Python evaluation of the five steps
// (tests/data/calculators/afrho_reference.py), the record against bytes laid out by hand, the
// radius field moving only the aperture, Defaults and the overlay switch saving nothing, and the
// overlay text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calculators/calc_comet_dlg.h"
#include "calculators/fake_calc_view.h"
#include "core/format_text.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using calctest::FakeCalcView;
using testsupport::PutBytesAt;
using CometCalc = CCalcCometDlg;

// Counts redraw requests, so a test can tell an action that refreshes the viewer from one that
// only changes fields.
class CountingCalcCometHost : public CalcCometHost {
 public:
  void RefreshImgViewer() override { ++refreshes; }
  int refreshes = 0;
};

// The fields are in the order in which the Python script receives them. Aperture and phase are
// absent: the aperture is derived from scale and radius, and the phase is not passed to the
// evaluation.
struct AfrhoInputs {
  double sun, comet, scale, radius, delta, r;
};

// aperture, rho, Afrho and Afrho at 10,000 km of each input, from the Python evaluation.
std::vector<std::vector<double>> PythonAfrho(const std::vector<AfrhoInputs>& inputs) {
  std::vector<std::string> args;
  // All inputs go into one flat list, six numbers each, so a single Python run serves them all.
  // "%.17g" has enough digits for a double to be read back exactly.
  for (const AfrhoInputs& in : inputs) {
    for (double v : {in.sun, in.comet, in.scale, in.radius, in.delta, in.r}) args.push_back(FormatText("%.17g", v));
  }
  const platform::ChildResult result =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "calculators" / "afrho_reference.py", args);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. Callers assert on the number of rows before indexing.
  EXPECT_TRUE(result.Succeeded()) << result.err;
  const std::vector<double> numbers = testsupport::NumbersOf(result.out);
  std::vector<std::vector<double>> rows;
  // Cuts the output into groups of four: 12 numbers give rows starting at 0, 4 and 8. An
  // incomplete last group is dropped and then shows up as a wrong row count.
  for (size_t i = 0; i + 4 <= numbers.size(); i += 4) rows.push_back({numbers.begin() + i, numbers.begin() + i + 4});
  EXPECT_EQ(rows.size(), inputs.size());
  return rows;
}

// The tolerance is relative because the results differ in size; for a rho of 3848 it allows about
// 0.000004. A ratio near 1 also demands the same sign. An expected zero cannot be divided by, so
// it must be matched exactly.
void ExpectRelative(double actual, double expected, const std::string& what) {
  if (expected == 0) {
    EXPECT_EQ(actual, 0.0) << what;
  } else {
    EXPECT_NEAR(actual / expected, 1.0, 1e-9) << what << ": " << actual << " against " << expected;
  }
}

// The record file of the defaults as the table lays them out, with the show flag given.
std::vector<uint8_t> DefaultRecordBytes(uint32_t version, uint8_t show) {
  // A version word of 4 bytes followed by a record of 152, 156 in all. Offsets below are written
  // as 4 plus the offset inside the record.
  std::vector<uint8_t> bytes(4 + 152, 0);
  PutBytesAt(bytes, 0, version);
  // In record order: sun and comet magnitude, plate scale, radius, aperture, delta, r and phase,
  // at offsets 0 to 56. The aperture is 1.27 * 6.6 * 2 = 16.764. The three results at 64, 72 and
  // 80 stay zero.
  const double inputs[] = {-27.09, 12.77, 1.27, 6.6, 16.764, 0.633, 1.377, 42.6};
  for (size_t i = 0; i < std::size(inputs); ++i) PutBytesAt(bytes, 4 + 8 * i, inputs[i]);
  bytes[4 + 88] = show;
  return bytes;
}

// File() lies in the scoped application data folder, so a test starts without a record unless it
// writes one. The view and host are members and therefore outlive the dialogs, which are locals
// holding pointers to them.
class CalcCometTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return appData_.File(kCalcCometFile); }
  testsupport::ScopedAppData appData_;
  FakeCalcView view_;
  CountingCalcCometHost host_;
};

TEST_F(CalcCometTest, DefaultsAgreeWithThePythonEvaluation) {
  CometCalc dlg(&view_, &host_);
  dlg.InitDialog();
  EXPECT_EQ(view_.texts[CometCalc::kSunMag], "-27.090");
  EXPECT_EQ(view_.texts[CometCalc::kRadius], "6.600");
  EXPECT_EQ(view_.texts[CometCalc::kAperture], "16.764");
  EXPECT_EQ(view_.texts[CometCalc::kPhase], "42.600");
  // The braces follow AfrhoInputs, so 0.633 comes right after the radius, with no aperture between
  // them.
  const std::vector<std::vector<double>> py = PythonAfrho({{-27.09, 12.77, 1.27, 6.6, 0.633, 1.377}});
  ASSERT_EQ(py.size(), 1u);
  ExpectRelative(dlg.GetSettings().rhoKm, py[0][1], "rho");
  ExpectRelative(dlg.GetSettings().afrho, py[0][2], "Afrho");
  ExpectRelative(dlg.GetSettings().afrho10k, py[0][3], "Afrho 10k");
  // The worked example of the defaults.
  EXPECT_EQ(view_.texts[CometCalc::kRho], "3848");
  EXPECT_EQ(view_.texts[CometCalc::kAfrho], "201");
  EXPECT_EQ(view_.texts[CometCalc::kAfrho10k], "77");
  EXPECT_TRUE(view_.checks[CometCalc::kShowOverlay]);
  std::string text;
  // The overlay shows the value at 10,000 km, 77, and not the 201 of the aperture itself.
  EXPECT_TRUE(dlg.GetOverlayText(&text));
  EXPECT_EQ(text, "Afrho: 77 cm");
  EXPECT_FALSE(std::filesystem::exists(File())) << "opening saves nothing";
  EXPECT_EQ(host_.refreshes, 0);
}

TEST_F(CalcCometTest, UpdateAgreesWithThePythonEvaluation) {
  // A bright close comet, a faint distant one, and a negative distance (rho stays negative,
  // Afrho of the aperture becomes 0).
  const std::vector<AfrhoInputs> inputs = {{-26.74, 8.1, 2.05, 15.0, 0.35, 0.92},
                                           {-27.1, 17.4, 0.62, 4.0, 3.8, 4.6},
                                           {-27.09, 12.77, 1.27, 6.6, -0.633, 1.377}};
  const std::vector<std::vector<double>> py = PythonAfrho(inputs);
  ASSERT_EQ(py.size(), inputs.size());
  CometCalc dlg(&view_, &host_);
  dlg.InitDialog();
  for (size_t i = 0; i < inputs.size(); ++i) {
    const AfrhoInputs& in = inputs[i];
    SCOPED_TRACE(i);
    // The fields get full precision, since text rounded to three decimals could miss the 1e-9
    // tolerance.
    view_.texts[CometCalc::kSunMag] = FormatText("%.17g", in.sun);
    view_.texts[CometCalc::kCometMag] = FormatText("%.17g", in.comet);
    view_.texts[CometCalc::kPlateScale] = FormatText("%.17g", in.scale);
    view_.texts[CometCalc::kRadius] = FormatText("%.17g", in.radius);
    view_.texts[CometCalc::kAperture] = "999";  // never read
    view_.texts[CometCalc::kDelta] = FormatText("%.17g", in.delta);
    view_.texts[CometCalc::kR] = FormatText("%.17g", in.r);
    dlg.OnUpdate();
    // The aperture must come from scale and radius; for the first comet that is 2.05 * 15 * 2 =
    // 61.5, not the 999 in the field.
    ExpectRelative(dlg.GetSettings().aperture, py[i][0], "aperture");
    ExpectRelative(dlg.GetSettings().rhoKm, py[i][1], "rho");
    ExpectRelative(dlg.GetSettings().afrho, py[i][2], "Afrho");
    ExpectRelative(dlg.GetSettings().afrho10k, py[i][3], "Afrho 10k");
    EXPECT_EQ(view_.texts[CometCalc::kAperture], FormatText("%.3f", py[i][0]));
    EXPECT_EQ(view_.texts[CometCalc::kRho], FormatText("%.0f", py[i][1]));
    EXPECT_EQ(view_.texts[CometCalc::kAfrho10k], FormatText("%.0f", py[i][3]));
  }
  // The view still holds the last comet, which is the default one with delta negated: rho has the
  // default's size with the opposite sign.
  EXPECT_EQ(view_.texts[CometCalc::kRho], "-3848");
  EXPECT_EQ(view_.texts[CometCalc::kAfrho], "0");
  EXPECT_EQ(host_.refreshes, 3) << "each update redraws the viewer";
}

TEST_F(CalcCometTest, RecordReadAndWrittenAtTheTablesOffsets) {
  // Another version word: the defaults.
  testsupport::WriteBytes(File(), DefaultRecordBytes(0x20000, 0));
  {
    // The file says not to show the overlay, so a flag of 1 can only come from the defaults. The
    // block ends this dialog before the file is rewritten.
    CometCalc dlg(&view_, &host_);
    EXPECT_FALSE(dlg.LoadSettings());
    EXPECT_EQ(dlg.GetSettings().showOverlay, 1);
  }
  std::vector<uint8_t> bytes = DefaultRecordBytes(0x20001, 0);
  // Each of the three values differs from its default, so a field that was not loaded would be
  // noticed.
  PutBytesAt(bytes, 4 + 8, 14.5);   // comet magnitude
  PutBytesAt(bytes, 4 + 24, 9.0);   // radius
  PutBytesAt(bytes, 4 + 56, 12.0);  // phase
  testsupport::WriteBytes(File(), bytes);
  CometCalc dlg(&view_, &host_);
  dlg.InitDialog();
  EXPECT_EQ(view_.texts[CometCalc::kCometMag], "14.500");
  EXPECT_EQ(view_.texts[CometCalc::kRadius], "9.000");
  EXPECT_EQ(view_.texts[CometCalc::kPhase], "12.000");
  EXPECT_FALSE(view_.checks[CometCalc::kShowOverlay]);
  // Starts non-empty to show that the text is cleared even when the call returns false.
  std::string text = "stale";
  EXPECT_FALSE(dlg.GetOverlayText(&text));
  EXPECT_EQ(text, "");

  // Update writes the inputs, the new aperture and the results back at their offsets.
  view_.texts[CometCalc::kRadius] = "10";
  dlg.OnUpdate();
  const std::vector<uint8_t> saved = testsupport::ReadBytes(File());
  ASSERT_EQ(saved.size(), 156u);
  // Starting from the loaded bytes means that everything not overwritten below, including the
  // cleared show flag and the bytes after it, must come back unchanged.
  std::vector<uint8_t> expected = bytes;
  PutBytesAt(expected, 4 + 24, 10.0);
  // Bytes are compared, so this product has to round exactly as the dialog's does; it is 25.4.
  PutBytesAt(expected, 4 + 32, 1.27 * 10.0 * 2.0);
  PutBytesAt(expected, 4 + 64, dlg.GetSettings().rhoKm);
  PutBytesAt(expected, 4 + 72, dlg.GetSettings().afrho);
  PutBytesAt(expected, 4 + 80, dlg.GetSettings().afrho10k);
  EXPECT_EQ(saved, expected);
  // The expected results were taken from the dialog itself, so this rules out a match between
  // zeros.
  EXPECT_GT(dlg.GetSettings().afrho10k, 0.0);
}

TEST_F(CalcCometTest, RadiusOrScaleMovesOnlyTheAperture) {
  CometCalc dlg(&view_, &host_);
  dlg.InitDialog();
  // A copy, so later changes to the view do not reach it.
  const auto before = view_.texts;
  view_.texts[CometCalc::kRadius] = "10";
  dlg.OnRadiusOrScaleChanged();
  // 1.27 * 10 * 2 = 25.4, and after the scale changes 2 * 10 * 2 = 40. Only this product is
  // refreshed while typing; the results wait for OnUpdate.
  EXPECT_EQ(view_.texts[CometCalc::kAperture], "25.400");
  view_.texts[CometCalc::kPlateScale] = "2";
  dlg.OnRadiusOrScaleChanged();
  EXPECT_EQ(view_.texts[CometCalc::kAperture], "40.000");
  for (int field : {CometCalc::kRho, CometCalc::kAfrho, CometCalc::kAfrho10k}) EXPECT_EQ(view_.texts[field], before.at(field)) << field;
  std::string text;
  dlg.GetOverlayText(&text);
  EXPECT_EQ(text, "Afrho: 77 cm") << "the result is not recomputed";
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(host_.refreshes, 0);
}

TEST_F(CalcCometTest, DefaultsAndTheOverlaySwitchSaveNothing) {
  std::vector<uint8_t> bytes = DefaultRecordBytes(0x20001, 1);
  // A delta unlike the default 0.633 makes it visible whether the file or the defaults are in
  // effect, here and in the byte checks below.
  PutBytesAt(bytes, 4 + 40, 1.5);  // delta
  testsupport::WriteBytes(File(), bytes);
  CometCalc dlg(&view_, &host_);
  dlg.InitDialog();
  EXPECT_EQ(view_.texts[CometCalc::kDelta], "1.500");
  dlg.OnDefaults();
  EXPECT_EQ(view_.texts[CometCalc::kDelta], "0.633");
  EXPECT_EQ(view_.texts[CometCalc::kAfrho10k], "77");

  // The test does not change the view's check box itself; each call flips the state, so the first
  // hides the text and the second brings it back.
  dlg.OnChkShowOverlay();
  EXPECT_EQ(host_.refreshes, 1) << "the viewer is redrawn without the text";
  std::string text;
  EXPECT_FALSE(dlg.GetOverlayText(&text));
  dlg.OnChkShowOverlay();
  EXPECT_TRUE(dlg.GetOverlayText(&text));
  EXPECT_EQ(testsupport::ReadBytes(File()), bytes) << "Defaults and the switch leave the file alone";

  dlg.OnCancel();
  EXPECT_EQ(testsupport::ReadBytes(File()), bytes) << "Cancel saves nothing";
  // The same dialog object is still usable after OnCancel, and OnOK writes what it holds: the
  // defaults, replacing the 1.5 on file.
  dlg.OnOK();
  const std::vector<uint8_t> saved = testsupport::ReadBytes(File());
  ASSERT_EQ(saved.size(), 156u);
  double delta = 0;
  // Copied out because offset 44 is not a multiple of 8, so reading the double in place could be
  // misaligned.
  std::memcpy(&delta, &saved[4 + 40], sizeof delta);
  EXPECT_EQ(delta, 0.633) << "OK saves the defaults shown";
}

}  // namespace
