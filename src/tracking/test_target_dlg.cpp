// Test-target window logic.
#include "tracking/test_target_dlg.h"

#include <string>

#include "core/format_text.h"
#include "core/message_box.h"
#include "core/text_values.h"

namespace {

// A field's accepted range and the alert for a value outside it.
struct FieldRule {
  TestTargetField field;
  // Both limits are themselves accepted. They are doubles so that one rule type serves integer and
  // decimal fields.
  double low;
  double high;
  const char* message;
};

constexpr FieldRule kPixelsX{TestTargetField::kPixelsX, -99999, 99999, "Pixels X must be in [-99999,99999]"};
constexpr FieldRule kPixelsY{TestTargetField::kPixelsY, -99999, 99999, "Pixels Y must be in [-99999,99999]"};
constexpr FieldRule kSpeed{TestTargetField::kSpeed, 0, 9999999, "Speed must be >= 0"};
constexpr FieldRule kPA{TestTargetField::kPA, 0, 360, "PA must be in [0,360]"};
constexpr FieldRule kSNR{TestTargetField::kSNR, 0, 9999, "SNR must be in [0,9999]"};
constexpr FieldRule kFWHM{TestTargetField::kFWHM, 0, 9999, "FWHM must be in [0,9999]"};
constexpr FieldRule kNumX{TestTargetField::kNumX, 0, 9999, "NumX must be in [0,9999]"};
constexpr FieldRule kNumY{TestTargetField::kNumY, 0, 9999, "NumY must be in [0,9999]"};
constexpr FieldRule kSpacingX{TestTargetField::kSpacingX, 0, 9999, "SpacingX must be in [0,9999]"};
constexpr FieldRule kSpacingY{TestTargetField::kSpacingY, 0, 9999, "SpacingY must be in [0,9999]"};
// The offset is a percentage of half the image size, so the limits put the grid centre on the
// image edges: for width 1000, -100 gives x = 0 and 100 gives x = 1000.
constexpr FieldRule kOffsetX{TestTargetField::kOffsetX, -100, 100, "OffsetX must be in [-100,100]"};
constexpr FieldRule kOffsetY{TestTargetField::kOffsetY, -100, 100, "OffsetY must be in [-100,100]"};

// The result is false in each case, which lets a caller show the alert and refuse in one return
// statement.
bool RefuseTestTargetValue(const char* text) {
  MessageBox("Error", text, MessageBoxStyle::kCritical);
  return false;
}

}  // namespace

CTestTargetDlg::CTestTargetDlg(TestTargetView* view, TestTargetHost* host)
    : m_pView(view), m_pHost(host), m_pSettings(std::make_unique<TEST_TARGET_SETTINGS>()) {
  // Settings() therefore returns usable defaults even before OnInitDialog has run.
  ResetTestTargetSettings(*m_pSettings);
}

void CTestTargetDlg::OnInitDialog() {
  // The result needs no check: on failure the record stays as it was, which after construction
  // means the defaults.
  LoadTestTargetSettings(*m_pSettings);
  UpdateFields();
}

// Replaces the text of all the fields, including typed values not yet read. The option handlers
// call UpdateChecks instead, so switching an option does not discard typing.
void CTestTargetDlg::UpdateFields() {
  if (m_pView) {
    const TEST_TARGET_SETTINGS& s = *m_pSettings;
    // OK reads the values back from this text, so the digits shown limit what is saved: a loaded
    // speed of 0.12345 is shown as 0.123 and, left alone, saved as 0.123.
    m_pView->SetFieldText(TestTargetField::kSpeed, FormatText("%.3f", s.Speed));
    m_pView->SetFieldText(TestTargetField::kPA, FormatText("%.2f", s.PA));
    m_pView->SetFieldText(TestTargetField::kPixelsX, FormatText("%i", s.Pixels_X));
    m_pView->SetFieldText(TestTargetField::kPixelsY, FormatText("%i", s.Pixels_Y));
    m_pView->SetFieldText(TestTargetField::kSNR, FormatText("%.2f", s.Target_SNR));
    m_pView->SetFieldText(TestTargetField::kFWHM, FormatText("%.2f", s.Target_FWHM));
    m_pView->SetFieldText(TestTargetField::kNumX, FormatText("%i", s.Num_Tgts_X));
    m_pView->SetFieldText(TestTargetField::kNumY, FormatText("%i", s.Num_Tgts_Y));
    m_pView->SetFieldText(TestTargetField::kSpacingX, FormatText("%i", s.Spacing_X));
    m_pView->SetFieldText(TestTargetField::kSpacingY, FormatText("%i", s.Spacing_Y));
    m_pView->SetFieldText(TestTargetField::kOffsetX, FormatText("%.2f", s.Pct_Offset_X));
    m_pView->SetFieldText(TestTargetField::kOffsetY, FormatText("%.2f", s.Pct_Offset_Y));
  }
  UpdateChecks();
}

void CTestTargetDlg::UpdateChecks() {
  if (!m_pView) return;
  const TEST_TARGET_SETTINGS& s = *m_pSettings;
  TEST_TARGET_CHECKS checks;
  checks.speed = s.Motion_Type == 0;
  checks.pixel = s.Motion_Type == 1;
  checks.fwhmPixels = s.Unit_Pixels_FWHM != 0;
  checks.fwhmArcsec = !checks.fwhmPixels;
  checks.streak = s.Simulate_Streak != 0;
  m_pView->ShowChecks(checks);
}

// Changes the record in memory and the check marks; the file follows when OK saves.
void CTestTargetDlg::OnUseSpeed() {
  m_pSettings->Motion_Type = 0;
  UpdateChecks();
}

void CTestTargetDlg::OnUsePixelMovement() {
  m_pSettings->Motion_Type = 1;
  UpdateChecks();
}

// The number in the FWHM field is not converted. A 3.00 stays 3.00 and is from now on taken as
// arcseconds.
void CTestTargetDlg::OnFWHMArcsec() {
  m_pSettings->Unit_Pixels_FWHM = 0;
  UpdateChecks();
}

void CTestTargetDlg::OnFWHMPixels() {
  m_pSettings->Unit_Pixels_FWHM = 1;
  UpdateChecks();
}

// Stores exactly 1 when switching on, because TestTarget draws streaks for the value 1 and not for
// other non-zero values.
void CTestTargetDlg::OnSimulateStreak() {
  m_pSettings->Simulate_Streak = m_pSettings->Simulate_Streak ? 0 : 1;
  UpdateChecks();
}

// The settings file keeps its old content until OK saves.
void CTestTargetDlg::OnLoadDefaults() {
  ResetTestTargetSettings(*m_pSettings);
  UpdateFields();
}

bool CTestTargetDlg::ReadFields() {
  TEST_TARGET_SETTINGS& s = *m_pSettings;
  auto text = [this](const FieldRule& rule) { return m_pView ? m_pView->GetFieldText(rule.field) : std::string(); };
  // Each value is stored as soon as it passes, so a refusal keeps the ones before it.
  auto readInt = [&](const FieldRule& rule, int32_t& out) {
    const int value = TextIntValue(text(rule));
    if (value < rule.low || value > rule.high) return RefuseTestTargetValue(rule.message);
    out = value;
    return true;
  };
  auto readDouble = [&](const FieldRule& rule, double& out) {
    const double value = TextDoubleValue(text(rule));
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused. Testing for below low or above high would let it through.
    if (!(value >= rule.low && value <= rule.high)) return RefuseTestTargetValue(rule.message);
    out = value;
    return true;
  };
  // Just the pair belonging to the chosen motion type is read and checked. Text in the other pair
  // cannot block OK, and its stored values stay as they are.
  if (s.Motion_Type != 0) {
    if (!readInt(kPixelsX, s.Pixels_X) || !readInt(kPixelsY, s.Pixels_Y)) return false;
  } else {
    if (!readDouble(kSpeed, s.Speed) || !readDouble(kPA, s.PA)) return false;
  }
  // The chain stops at the first refusal, so the user gets one alert at a time and later fields
  // keep their stored values.
  return readDouble(kSNR, s.Target_SNR) && readDouble(kFWHM, s.Target_FWHM) && readInt(kNumX, s.Num_Tgts_X) &&
         readInt(kNumY, s.Num_Tgts_Y) && readInt(kSpacingX, s.Spacing_X) && readInt(kSpacingY, s.Spacing_Y) &&
         readDouble(kOffsetX, s.Pct_Offset_X) && readDouble(kOffsetY, s.Pct_Offset_Y);
}

bool CTestTargetDlg::OnOK() {
  if (!ReadFields()) return false;
  // Saving has to precede the start of a run, since InjectTestTargets loads its settings from the
  // file and not from this window.
  if (!SaveTestTargetSettings(*m_pSettings)) return RefuseTestTargetValue("Failed to save settings");
  if (m_bSettingsOnly) {
    CloseWnd();
    return true;
  }
  // A missing host is treated like a list that is too short. Two images are the least that give a
  // time span for the motion.
  if (m_pHost && m_pHost->GetImageListCount() >= 2) {
    // The window is not closed on this path, unlike the other two successful ones.
    m_pHost->StartInjectTargets();
    return true;
  }
  MessageBox("Info",
             "Settings saved OK\r\nIf you were intending to perform target injection, please add at least two "
             "images to the image list.",
             MessageBoxStyle::kCritical);
  CloseWnd();
  return true;
}
