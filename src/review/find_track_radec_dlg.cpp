// The find-by-sky-position dialog's logic.
#include "review/find_track_radec_dlg.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/sexagesimal.h"
#include "core/text_values.h"

namespace {

std::string FindRADecText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A typed minus sign, also before a zero ("-0"), after any leading blanks.
bool TextStartsNegative(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  return first != std::string_view::npos && text[first] == '-';
}

}  // namespace

CFindTrackRADECDlg::CFindTrackRADECDlg() { InitSettingsFindTrackRADEC(m_settings); }

void CFindTrackRADECDlg::OnLoad() { LoadSettingsFindTrackRADEC(m_settings); }

FIND_TRACK_RADEC_TEXTS CFindTrackRADECDlg::ControlTexts() const {
  FIND_TRACK_RADEC_TEXTS t;
  char image[16];
  std::snprintf(image, sizeof image, "%i", m_settings.image);
  t.image = image;
  t.raDecimal = FindRADecText("%f", m_settings.ra);
  t.decDecimal = FindRADecText("%f", m_settings.dec);
  t.raHours = FindRADecText("%.0f", m_settings.raHours);
  t.raMinutes = FindRADecText("%.0f", m_settings.raMinutes);
  t.raSeconds = FindRADecText("%.3f", m_settings.raSeconds);
  t.decDegrees = FindRADecText(m_settings.decNegative != 0 ? "-%.0f" : "%.0f", std::fabs(m_settings.decDegrees));
  t.decMinutes = FindRADecText("%.0f", m_settings.decMinutes);
  t.decSeconds = FindRADecText("%.3f", m_settings.decSeconds);
  return t;
}

void CFindTrackRADECDlg::OnOKSexagesimal(const FIND_TRACK_RADEC_TEXTS& texts) {
  m_settings.image = TextIntValue(texts.image);
  m_settings.raHours = TextDoubleValue(texts.raHours);
  m_settings.raMinutes = TextDoubleValue(texts.raMinutes);
  m_settings.raSeconds = TextDoubleValue(texts.raSeconds);
  m_settings.decDegrees = TextDoubleValue(texts.decDegrees);
  m_settings.decMinutes = TextDoubleValue(texts.decMinutes);
  m_settings.decSeconds = TextDoubleValue(texts.decSeconds);
  const bool negative = TextStartsNegative(texts.decDegrees);
  RADecFromParts(&m_settings.ra, &m_settings.dec, negative, m_settings.raHours, m_settings.raMinutes,
                 m_settings.raSeconds, m_settings.decDegrees, m_settings.decMinutes, m_settings.decSeconds);
  m_settings.decNegative = negative ? 1 : 0;
  SaveSettingsFindTrackRADEC(m_settings);
}

void CFindTrackRADECDlg::OnOKDecimal(const FIND_TRACK_RADEC_TEXTS& texts) {
  m_settings.image = TextIntValue(texts.image);
  m_settings.ra = TextDoubleValue(texts.raDecimal);
  m_settings.dec = TextDoubleValue(texts.decDecimal);
  SplitSexagesimal(&m_settings.raHours, &m_settings.raMinutes, &m_settings.raSeconds, true, m_settings.ra);
  SplitSexagesimal(&m_settings.decDegrees, &m_settings.decMinutes, &m_settings.decSeconds, false, m_settings.dec);
  m_settings.decDegrees = std::fabs(m_settings.decDegrees);
  m_settings.decNegative = m_settings.dec < 0 ? 1 : 0;
  SaveSettingsFindTrackRADEC(m_settings);
}
