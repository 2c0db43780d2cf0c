// CStackDlg, the logic of the stack window.
#include "processing/stack_dlg.h"

#include <cstdlib>

#include "core/format_text.h"
#include "core/message_box.h"
#include "image/img_data.h"
#include "processing/stack_dlg_host.h"

namespace {

// The numeric value of a field's text, as the C library reads it (0 without a number).
double StackFieldValue(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Six decimals: 0.5 becomes "0.500000". A value shown and then read back is rounded to that
// precision.
std::string StackFieldText(double value) { return FormatText("%f", value); }

}  // namespace

// The defaults make Settings and ShownTexts usable before OnInitDialog has read the file.
CStackDlg::CStackDlg(StackDlgHost* host) : m_pHost(host) { InitStackMotionSettings(&m_settings); }

void CStackDlg::OnInitDialog() { ReadStackMotionSettings(&m_settings); }

StackMotionTexts CStackDlg::ShownTexts() const {
  const SETTINGS_STACK_MOTION& s = m_settings;
  // Filled by position in the order of StackMotionTexts, which lists all initial values first,
  // whereas the record alternates initial and final. All members are strings, so a swapped pair
  // would still compile.
  return {StackFieldText(s.initialSpeed), StackFieldText(s.initialPA), StackFieldText(s.initialX),
          StackFieldText(s.initialY),     StackFieldText(s.finalSpeed),  StackFieldText(s.finalPA),
          StackFieldText(s.finalX),       StackFieldText(s.finalY)};
}

const CImgData* CStackDlg::SolvedFirstImage(const char* error) const {
  // A null host is treated like no loaded image: null without a message.
  const CImgData* first = m_pHost ? m_pHost->GetFirstImage() : nullptr;
  if (first == nullptr) return nullptr;
  if (!first->HasWCS()) {
    MessageBox("Error", error, MessageBoxStyle::kCritical);
    return nullptr;
  }
  return first;
}

bool CStackDlg::OnCreateFromMotion(const StackMotionTexts& fields) {
  const CImgData* first = SolvedFirstImage(
      "Unable to convert from Speed/PA to Sec/Pixel\r\nEnsure that the WCS information is available in the first "
      "image.");
  // Returning here leaves the record and the file as they were. Passing it also proves that
  // m_pHost is not null, which SaveAndStack needs.
  if (first == nullptr) return false;
  SETTINGS_STACK_MOTION& s = m_settings;
  // Text without a leading number counts as 0, and "1.5x" as 1.5. The rate texts in fields are
  // ignored, since the conversion below overwrites those values.
  s.initialSpeed = StackFieldValue(fields.initialSpeed);
  s.initialPA = StackFieldValue(fields.initialPA);
  s.finalSpeed = StackFieldValue(fields.finalSpeed);
  s.finalPA = StackFieldValue(fields.finalPA);
  first->MotionToPixelRates(s.initialSpeed, s.initialPA, &s.initialX, &s.initialY);
  // The final motion is converted through the first image too, so both ends share one plate
  // solution.
  first->MotionToPixelRates(s.finalSpeed, s.finalPA, &s.finalX, &s.finalY);
  SaveAndStack();
  return true;
}

bool CStackDlg::OnCreateFromRates(const StackMotionTexts& fields) {
  const CImgData* first = SolvedFirstImage(
      "Unable to convert from sec/pixel to Speed/PA\r\nEnsure that WCS information is available in the first "
      "image.");
  if (first == nullptr) return false;
  SETTINGS_STACK_MOTION& s = m_settings;
  // Here the speed and angle texts are the ones ignored. The rates must be in the record before
  // the conversions read them.
  s.initialX = StackFieldValue(fields.initialX);
  s.initialY = StackFieldValue(fields.initialY);
  s.finalX = StackFieldValue(fields.finalX);
  s.finalY = StackFieldValue(fields.finalY);
  first->PixelRatesToMotion(s.initialX, s.initialY, &s.initialSpeed, &s.initialPA);
  first->PixelRatesToMotion(s.finalX, s.finalY, &s.finalSpeed, &s.finalPA);
  SaveAndStack();
  return true;
}

// Call only with a non-null host and with both forms of the motion up to date: the file gets all
// eight values, the stack only the rates. The window's fields are not refreshed here; ShownTexts
// gives the converted values.
void CStackDlg::SaveAndStack() {
  SaveStackMotionSettings(m_settings);
  m_pHost->CreateStack(m_settings.initialX, m_settings.initialY, m_settings.finalX, m_settings.finalY);
}
