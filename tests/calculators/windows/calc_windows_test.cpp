// The calculator windows offscreen through the main object: each opened from its Calculators menu
// item, its main action driven through its buttons, fields and boxes, and grabbed to PNG; the
// altitude/azimuth window against astropy for sites in all four quadrants, the designation window
// over the MPC's published examples, and the exposure window's plate-scale button.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calculators/windows/wnd_calc_airmass.h"
#include "calculators/windows/wnd_calc_alt_az.h"
#include "calculators/windows/wnd_calc_arcsec.h"
#include "calculators/windows/wnd_calc_date.h"
#include "calculators/windows/wnd_calc_designation.h"
#include "calculators/windows/wnd_calc_exp_time.h"
#include "calculators/windows/wnd_calc_sexagesimal.h"
#include "calculators/windows/wnd_calc_speed.h"
#include "calculators/windows/wnd_calc_sub_time.h"
#include "calculators/windows/wnd_calc_velocity.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "core/format_text.h"
#include "core/windows/my_text_view.h"
#include "core/text_values.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Each test opens a calculator by triggering its menu item, then works it as a user would: Type
// fills line edits, Click presses a button found by its caption, and Shown reads a result back.
// Field numbers come from the logic classes, so a window and its logic must agree on them. The
// windows belong to the main object and are looked up there by name; the tests hold plain pointers
// that are valid only while the window is open. Grab renders a window into a temporary directory
// and checks that the picture has a plausible size.
class CalcWindowsTest : public MainMenuTest {
 protected:
  // Opens the window from its Calculators menu item; null when the item or the window is missing.
  template <class W>
  W* Open(const char* item, const char* name) {
    QAction* action = FindMenuItem(*menuBar_, "Calculators", item);
    if (!action) return nullptr;
    action->trigger();
    // The lookup follows the trigger directly, so the menu action has to create the window before
    // it returns. A window of another class also gives null here.
    return dynamic_cast<W*>(norvex().getWindow(name));
  }
  static void Type(WndCalcForm& wnd, int field, const std::string& text) {
    // ASSERT_NE leaves only this helper; the calling test is marked as failed but goes on with its
    // next line.
    ASSERT_NE(wnd.field(field), nullptr) << "field " << field;
    // setText emits textChanged but not textEdited, so a handler connected to textEdited would not
    // run for text typed this way.
    wnd.field(field)->setText(QString::fromStdString(text));
  }
  static std::string Shown(WndCalcForm& wnd, int field) {
    // The marker text makes a missing field fail a comparison with a readable message instead of a
    // null dereference.
    return wnd.field(field) ? wnd.field(field)->text().toStdString() : "(no field)";
  }
  static void Click(WndCalcForm& wnd, const char* caption) {
    QPushButton* button = wnd.button(caption);
    ASSERT_NE(button, nullptr) << caption;
    button->click();
  }
  void Grab(MyWindowController& wnd, const std::string& name) {
    const QImage image = GrabWindowToPng(wnd, (pngDir_ / (name + ".png")).string());
    EXPECT_GT(image.width(), 50) << name;
    EXPECT_GT(image.height(), 50) << name;
  }

  testsupport::TempDir pngDir_;
};

TEST_F(CalcWindowsTest, SimpleCalculatorsFromTheMenu) {
  auto* airmass = Open<WndCalcAirmass>("Airmass", "WndCalcAirmass");
  ASSERT_NE(airmass, nullptr);
  EXPECT_EQ(airmass->window()->frameAutosaveName(), "autosave_wnd_calc_airmass");
  EXPECT_EQ(airmass->Logic().As<CCalcAirmassDlg>(), airmass->getDlgCalcAirmass());
  EXPECT_NE(airmass->getDlgCalcAirmass(), nullptr);
  Type(*airmass, CCalcAirmassDlg::kAltitude, "30");
  Click(*airmass, "Calculate");
  EXPECT_EQ(Shown(*airmass, CCalcAirmassDlg::kAirmass), "1.993154");
  Grab(*airmass, "airmass");
  // Text that is no number is refused with a message; the result and the stored altitude stay.
  for (const char* typed : {"abc", "", "30x"}) {
    // A new recorder for each text, so the count of one belongs to this click alone.
    testsupport::RecordingMessageBox alerts;
    Type(*airmass, CCalcAirmassDlg::kAltitude, typed);
    Click(*airmass, "Calculate");
    ASSERT_EQ(alerts.Count(), 1u) << "'" << typed << "'";
    EXPECT_EQ(alerts.LastAlert(), "Error: Object altitude must be a number of degrees");
    EXPECT_EQ(Shown(*airmass, CCalcAirmassDlg::kAirmass), "1.993154") << typed;
  }
  // Blanks around a number are accepted, unlike the trailing letter in "30x" above.
  Type(*airmass, CCalcAirmassDlg::kAltitude, " 90 ");
  Click(*airmass, "Calculate");
  EXPECT_EQ(Shown(*airmass, CCalcAirmassDlg::kAirmass), "1.000000");

  auto* arcsec = Open<WndCalcArcsec>("Plate Scale", "WndCalcArcsec");
  ASSERT_NE(arcsec, nullptr);
  // Index 1 is 2x2 binning, which doubles the unbinned 0.8252.
  arcsec->menu(CCalcArcsecDlg::kBinning)->setCurrentIndex(1);
  Click(*arcsec, "Calculate");
  EXPECT_EQ(Shown(*arcsec, CCalcArcsecDlg::kResult), "1.650400");
  Grab(*arcsec, "arcsec");

  auto* velocity = Open<WndCalcVelocity>("Velocity Units", "WndCalcVelocity");
  ASSERT_NE(velocity, nullptr);
  // Nothing is typed first, so this works on the values the window opened with.
  Click(*velocity, "Calculate X/Y");
  EXPECT_EQ(Shown(*velocity, CCalcVelocityDlg::kX), "-241.713");
  // The click has to reach the logic as well as the box: X changes sign only if the next
  // calculation sees the new state.
  velocity->checkBox(CCalcVelocityDlg::kFlipped)->click();
  Click(*velocity, "Calculate X/Y");
  EXPECT_EQ(Shown(*velocity, CCalcVelocityDlg::kX), "241.713");
  Type(*velocity, CCalcVelocityDlg::kXEntry, "241.713");
  Type(*velocity, CCalcVelocityDlg::kYEntry, "-345.202");
  Click(*velocity, "Calculate Speed");
  EXPECT_EQ(Shown(*velocity, CCalcVelocityDlg::kSpeedOut), "0.500001");
  EXPECT_EQ(Shown(*velocity, CCalcVelocityDlg::kAngleOut), "235.000005");
  Grab(*velocity, "velocity");
}

TEST_F(CalcWindowsTest, ExposureWindowOpensThePlateScaleWindow) {
  auto* exposure = Open<WndCalcExpTime>("Optimal Exposure Time", "WndCalcExpTime");
  ASSERT_NE(exposure, nullptr);
  EXPECT_EQ(exposure->window()->frameAutosaveName(), "autosave_wnd_calc_exp_time");
  Click(*exposure, "Refresh");
  const std::string text = exposure->textView(CCalcExpTimeDlg::kOutput)->toPlainText().toStdString();
  EXPECT_NE(text.find("in 2.00 hours)"), std::string::npos) << text;
  Grab(*exposure, "exp_time");

  // Checked before the click, so that the window found afterwards can only have come from the
  // button.
  EXPECT_EQ(norvex().getWindow("WndCalcArcsec"), nullptr);
  Click(*exposure, "Plate Scale...");
  auto* arcsec = dynamic_cast<WndCalcArcsec*>(norvex().getWindow("WndCalcArcsec"));
  ASSERT_NE(arcsec, nullptr) << "the plate-scale button opens the plate-scale calculator";
  EXPECT_EQ(Shown(*arcsec, CCalcArcsecDlg::kFocalLength), "2250");

  // The exposure pointer must not be used after this click, as the window it points to is being
  // closed.
  Click(*exposure, "OK");
  Flush();
  EXPECT_EQ(norvex().getWindow("WndCalcExpTime"), nullptr) << "OK closes the window";
}

TEST_F(CalcWindowsTest, DateAndSubTimeWindows) {
  auto* date = Open<WndCalcDate>("Date", "WndCalcDate");
  ASSERT_NE(date, nullptr);
  // The two halves of the window open on different instants: converting the calendar fields
  // replaces this value with 2459653.131551.
  EXPECT_EQ(Shown(*date, CCalcDateDlg::kJD), "2460000.000000");
  Click(*date, "Convert Regular");
  EXPECT_EQ(Shown(*date, CCalcDateDlg::kJD), "2459653.131551");
  Type(*date, CCalcDateDlg::kJD, "2460000.0");
  Click(*date, "Convert Julian");
  // A Julian day starts at noon, so a whole number such as 2460000.0 falls on half a calendar day,
  // here 24.5.
  EXPECT_EQ(Shown(*date, CCalcDateDlg::kDecDay), "24.500000");
  Click(*date, "Apply Current Date");
  // The current date cannot be compared with a fixed value; it only has to lie after the date
  // typed above.
  EXPECT_GT(TextDoubleValue(Shown(*date, CCalcDateDlg::kJD)), 2460000.0);
  Grab(*date, "date");

  auto* subTime = Open<WndCalcSubTime>("Sub-Time", "WndCalcSubTime");
  ASSERT_NE(subTime, nullptr);
  EXPECT_EQ(subTime->window()->frameAutosaveName(), "autosave_wnd_calc_subtime");
  QPlainTextEdit* output = subTime->textView(CCalcSubTimeDlg::kOutput);
  ASSERT_NE(output, nullptr);
  for (QPlainTextEdit* view : {subTime->textView(CCalcSubTimeDlg::kInput), output}) {
    // The cast proves that the window uses the program's own text view, whose font getters are
    // needed below.
    auto* textView = dynamic_cast<MyTextView*>(view);
    ASSERT_NE(textView, nullptr);
    EXPECT_EQ(textView->getFontName(), "Menlo");
    EXPECT_EQ(textView->getFontSize(), 12.0);
  }
  EXPECT_FALSE(subTime->textView(CCalcSubTimeDlg::kInput)->isReadOnly());
  // One good and one bad line: each input line gives one output line, and an identifier that
  // cannot be read is reported in its place without stopping the rest. All zeros decode to the
  // start of the time scale, 1800-01-01.
  subTime->textView(CCalcSubTimeDlg::kInput)->setPlainText("00000000\nx (abc)");
  Click(*subTime, "Compute");
  EXPECT_EQ(output->toPlainText().toStdString(),
            "[1800-01-01T00:00: 0.000] 00000000\n[Invalid identifier] x (abc)\n");
  Grab(*subTime, "sub_time");
}

TEST_F(CalcWindowsTest, SexagesimalAndSpeedWindows) {
  auto* sexagesimal = Open<WndCalcSexagesimal>("Sexagesimal", "WndCalcSexagesimal");
  ASSERT_NE(sexagesimal, nullptr);
  using S = CCalcSexagesimalDlg;
  const char* parts[6] = {"18", "36", "56.336", "+38", "47", "1.28"};
  // Relies on the six field numbers from hours of right ascension to seconds of declination being
  // consecutive.
  for (int i = 0; i < 6; ++i) Type(*sexagesimal, S::kRAHours + i, parts[i]);
  Click(*sexagesimal, "To Decimal");
  // 18h 36m 56.336s is 15 * (18 + 36/60 + 56.336/3600) = 279.234733 degrees.
  EXPECT_EQ(Shown(*sexagesimal, S::kRADecimal2), "279.234733");
  EXPECT_EQ(Shown(*sexagesimal, S::kDecDecimal2), "38.783689");
  // 359.999999 degrees is 23h 59m 59.99976s, which rounds up to a full day at two decimals. The
  // carry has to run through minutes and hours and wrap to 00, not stop at 60 seconds or 24 hours.
  Type(*sexagesimal, S::kRADecimal2, "359.999999");
  Type(*sexagesimal, S::kDecDecimal2, "-0.5");
  Click(*sexagesimal, "From Degrees");
  EXPECT_EQ(Shown(*sexagesimal, S::kRAHours), "00");
  EXPECT_EQ(Shown(*sexagesimal, S::kRASeconds), "00.00");
  // The sign has to survive on zero degrees, or -0.5 would read as half a degree north.
  EXPECT_EQ(Shown(*sexagesimal, S::kDecDegrees), "-00");
  EXPECT_EQ(Shown(*sexagesimal, S::kRADecimal), "0.0");
  Grab(*sexagesimal, "sexagesimal");

  auto* speed = Open<WndCalcSpeed>("Speed from Observations", "WndCalcSpeed");
  ASSERT_NE(speed, nullptr);
  using P = CCalcSpeedDlg;
  // Nine consecutive fields for each observation: year, month and decimal day, then right
  // ascension and declination in three parts each. Only the day and the declination differ between
  // the two.
  const std::vector<std::string> first = {"2024", "3", "14.5", "10", "20", "30", "12", "0", "0"};
  const std::vector<std::string> second = {"2024", "3", "14.541667", "10", "20", "30", "12", "1", "0"};
  for (int i = 0; i < 9; ++i) {
    Type(*speed, P::kFirst + i, first[static_cast<size_t>(i)]);
    Type(*speed, P::kSecond + i, second[static_cast<size_t>(i)]);
  }
  Click(*speed, "Calculate");
  // Taken literally, 0.041667 day is 60.00048 minutes, so the exact 60.000000 expected here
  // depends on the calculator rounding the time.
  EXPECT_EQ(Shown(*speed, P::kDeltaTime), "60.000000");
  EXPECT_EQ(Shown(*speed, P::kDistance), "60.000000");
  // One arcminute of declination is 60 arcseconds; covered in 60 minutes, that makes 1 arcsecond
  // per minute.
  EXPECT_EQ(Shown(*speed, P::kSpeed), "1.000000");
  Grab(*speed, "speed");
}

TEST_F(CalcWindowsTest, DesignationWindowPacksAndUnpacks) {
  auto* wnd = Open<WndCalcDesignation>("Designation", "WndCalcDesignation");
  ASSERT_NE(wnd, nullptr);
  using G = CCalcDesignationDlg;
  // The window opens with an example already packed, before any button is pressed.
  EXPECT_EQ(Shown(*wnd, G::kPacked), "CK21J010");
  struct Pair {
    const char* readable;
    const char* packed;
  };
  const Pair designations[] = {{"1998 SQ108", "J98SA8Q"}, {"2007 TA418", "K07Tf8A"}, {"C/1995 O1", "CJ95O010"},
                               {"D/1993 F2-B", "DJ93F02b"}, {"2040 P-L", "PLS2040"},  {"3138 T-1", "T1S3138"}};
  const Pair numbers[] = {{"100345", "A0345"}, {"360017", "a0017"}, {"3140113", "~AZaz"}, {"1", "00001"}};
  const size_t rows = std::max(std::size(designations), std::size(numbers));
  for (size_t i = 0; i < rows; ++i) {
    // The lists differ in length, six against four, and the shorter one starts again: row 4 pairs
    // the fifth designation with the first number.
    const Pair& d = designations[i % std::size(designations)];
    const Pair& n = numbers[i % std::size(numbers)];
    Type(*wnd, G::kReadable, d.readable);
    Type(*wnd, G::kReadableNumber, n.readable);
    Click(*wnd, "Pack");
    EXPECT_EQ(Shown(*wnd, G::kPacked), d.packed) << d.readable;
    EXPECT_EQ(Shown(*wnd, G::kPackedNumber), n.packed) << n.readable;
    // Both readable fields are emptied so that what appears after Unpack must come from the packed
    // fields that Pack has just filled.
    Type(*wnd, G::kReadable, "");
    Type(*wnd, G::kReadableNumber, "");
    Click(*wnd, "Unpack");
    EXPECT_EQ(Shown(*wnd, G::kReadable), d.readable) << d.packed;
    EXPECT_EQ(Shown(*wnd, G::kReadableNumber), n.readable) << n.packed;
  }
  Type(*wnd, G::kReadableNumber, "12a");
  Click(*wnd, "Pack");
  // The field still held "A0345" from the last row, so a refused number has to clear the old
  // result, not leave it standing.
  EXPECT_EQ(Shown(*wnd, G::kPackedNumber), "");
  Grab(*wnd, "designation");
}

// Sites east and west, north and south: the window's altitude and azimuth against astropy's AltAz of
// the position taken as of date, without refraction.
TEST_F(CalcWindowsTest, AltAzForSitesInAllFourQuadrants) {
  auto* wnd = Open<WndCalcAltAz>("Alt/Az", "WndCalcAltAz");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_calc_alt_az");
  using A = CCalcAltAzDlg;
  struct Site {
    double longitude, latitude;  // east and north positive
    double ra, dec;
    int year, month, day, hour, minute, second;
  };
  const Site sites[] = {{71.5, 33.25, 120.0, 20.0, 2024, 7, 9, 22, 41, 3},
                        {-110.75, 31.9, 250.0, -10.0, 2023, 1, 15, 8, 0, 0},
                        {149.07, -31.27, 83.8, -5.4, 2022, 12, 1, 14, 30, 30},
                        {-70.74, -30.24, 201.4, -43.0, 2025, 5, 20, 2, 15, 45},
                        {0.0, 51.48, 10.0, 60.0, 2000, 1, 1, 0, 0, 0}};
  std::vector<std::string> args;
  std::vector<double> shown;
  for (const Site& s : sites) {
    // The window takes magnitudes only; the sign goes into the boxes below, with longitude 0
    // counted as east.
    Type(*wnd, A::kLongitude, FormatText("%f", std::fabs(s.longitude)));
    Type(*wnd, A::kLatitude, FormatText("%f", std::fabs(s.latitude)));
    (s.longitude >= 0 ? wnd->checkBox(A::kEast) : wnd->checkBox(A::kWest))->click();
    (s.latitude >= 0 ? wnd->checkBox(A::kNorth) : wnd->checkBox(A::kSouth))->click();
    // Exactly one box of each pair must be on after a click, even on a box that is already ticked:
    // the second site clicks North again after the first, and a plain check box would switch
    // itself off and leave both empty.
    EXPECT_NE(wnd->checkBox(A::kEast)->isChecked(), wnd->checkBox(A::kWest)->isChecked());
    EXPECT_NE(wnd->checkBox(A::kNorth)->isChecked(), wnd->checkBox(A::kSouth)->isChecked());
    Type(*wnd, A::kRA, FormatText("%f", s.ra));
    Type(*wnd, A::kDec, FormatText("%f", s.dec));
    const int when[6] = {s.year, s.month, s.day, s.hour, s.minute, s.second};
    for (int i = 0; i < 6; ++i) Type(*wnd, A::kYear + i, std::to_string(when[i]));
    Click(*wnd, "Calculate");
    // Altitude and azimuth are stored in turn, the order in which the script's numbers are read
    // below: site i is at 2 * i and 2 * i + 1.
    shown.push_back(TextDoubleValue(Shown(*wnd, A::kAltitude)));
    shown.push_back(TextDoubleValue(Shown(*wnd, A::kAzimuth)));
    // The script gets signed coordinates, latitude before longitude, with the same six decimals as
    // the fields.
    args.insert(args.end(), {"altaz", FormatText("%f", s.ra), FormatText("%f", s.dec), FormatText("%f", s.latitude),
                             FormatText("%f", s.longitude),
                             FormatText("%04d-%02d-%02dT%02d:%02d:%02d", s.year, s.month, s.day, s.hour, s.minute,
                                        s.second)});
  }
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "calculators" / "sky_reference.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> ref = testsupport::NumbersOf(r.out);
  ASSERT_EQ(ref.size(), shown.size());
  for (size_t i = 0; i < std::size(sites); ++i) {
    EXPECT_NEAR(shown[2 * i], ref[2 * i], 0.01) << "altitude, site " << i;
    // Azimuths are compared around the circle: 359.995 and 0.003 differ by 359.992 as plain
    // numbers, but the remainder is -0.008.
    EXPECT_NEAR(std::remainder(shown[2 * i + 1] - ref[2 * i + 1], 360.0), 0.0, 0.01) << "azimuth, site " << i;
  }
  Grab(*wnd, "alt_az");

  // Dec = latitude at hour angle 0: the zenith. At 2000-01-01 12:00 UT the sidereal time at
  // longitude 0 is 280.46°; an object there at +40° culminates overhead at 40° north.
  Type(*wnd, A::kLongitude, "0");
  wnd->checkBox(A::kEast)->click();
  Type(*wnd, A::kLatitude, "40");
  wnd->checkBox(A::kNorth)->click();
  // Right ascension equal to the sidereal time puts the object on the meridian, where the altitude
  // is 90 degrees less the gap between latitude and declination, here 0.
  Type(*wnd, A::kRA, "280.46061837");
  Type(*wnd, A::kDec, "40");
  const int noon[6] = {2000, 1, 1, 12, 0, 0};
  for (int i = 0; i < 6; ++i) Type(*wnd, A::kYear + i, std::to_string(noon[i]));
  Click(*wnd, "Calculate");
  // Only the altitude is checked, since the azimuth has no meaning at the zenith.
  EXPECT_EQ(Shown(*wnd, A::kAltitude), "90.000000");
}

}  // namespace
}  // namespace windowtest
