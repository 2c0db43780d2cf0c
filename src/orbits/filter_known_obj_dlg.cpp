// The known-object filter window's logic.
#include "orbits/filter_known_obj_dlg.h"

#include <cstdio>
#include <utility>

#include "core/app_data_paths.h"
#include "core/text_values.h"

namespace {

std::string FilterValueText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

CFilterKnownObjDlg::CFilterKnownObjDlg(std::function<void()> refilter)
    : m_refilter(std::move(refilter)), m_settings(MakeDefaultFilterKnownObj()) {}

void CFilterKnownObjDlg::Init() {
  m_bUnique = ReadPerObservatoryFlag(kSettingsFilterKnownObjFileName) != 0;
  LoadFilterKnownObj(m_settings);
}

FILTER_KNOWN_OBJ_TEXTS CFilterKnownObjDlg::GetTexts() const {
  FILTER_KNOWN_OBJ_TEXTS t;
  t.values[0] = FilterValueText("%.2f", m_settings.magnitudeFrom);
  t.values[1] = FilterValueText("%.2f", m_settings.magnitudeTo);
  t.values[2] = FilterValueText("%.4f", m_settings.distanceFrom);
  t.values[3] = FilterValueText("%.4f", m_settings.distanceTo);
  t.values[4] = FilterValueText("%.2f", m_settings.speedFrom);
  t.values[5] = FilterValueText("%.2f", m_settings.speedTo);
  t.values[6] = FilterValueText("%.1f", m_settings.paFrom);
  t.values[7] = FilterValueText("%.1f", m_settings.paTo);
  return t;
}

void CFilterKnownObjDlg::OnSwitch(int which) {
  bool* flags[] = {&m_settings.magnitudeOn, &m_settings.distanceOn, &m_settings.speedOn, &m_settings.paOn,
                   &m_settings.excludeComets};
  if (which < 0 || which >= 5) return;
  *flags[which] = !*flags[which];
  SaveFilterKnownObj(m_settings);
}

void CFilterKnownObjDlg::OnUpdate(const FILTER_KNOWN_OBJ_TEXTS& texts) {
  double* values[] = {&m_settings.magnitudeFrom, &m_settings.magnitudeTo, &m_settings.distanceFrom,
                      &m_settings.distanceTo,    &m_settings.speedFrom,   &m_settings.speedTo,
                      &m_settings.paFrom,        &m_settings.paTo};
  for (int k = 0; k < 8; ++k) *values[k] = TextDoubleValue(texts.values[k]);
  SaveFilterKnownObj(m_settings);
  if (m_refilter) m_refilter();
}

void CFilterKnownObjDlg::OnMakeUnique() {
  m_bUnique = !m_bUnique;
  WritePerObservatoryFlag(kSettingsFilterKnownObjFileName, m_bUnique ? 1 : 0);
}
