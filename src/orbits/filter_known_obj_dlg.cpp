// The known-object filter window's logic.
#include "orbits/filter_known_obj_dlg.h"

#include <cstdio>
#include <utility>

#include "core/app_data_paths.h"
#include "core/text_values.h"

namespace {

// Carries the known-object filter between its settings record and the window's texts. Init loads
// the stored record and flag, GetTexts formats the eight range limits, and OnUpdate parses the
// same eight slots back, so both must keep one index order. Every change is saved at once, but
// only OnUpdate also calls the refilter callback.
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
  // The position in this table is the switch number, so a new switch needs an entry here and a
  // higher bound below.
  bool* flags[] = {&m_settings.magnitudeOn, &m_settings.distanceOn, &m_settings.speedOn, &m_settings.paOn,
                   &m_settings.excludeComets};
  if (which < 0 || which >= 5) return;
  *flags[which] = !*flags[which];
  SaveFilterKnownObj(m_settings);
}

void CFilterKnownObjDlg::OnUpdate(const FILTER_KNOWN_OBJ_TEXTS& texts) {
  // The record is packed: its doubles are assigned by name, never through a pointer to one.
  double v[8];
  // The texts are taken at their shown precision: a stored distance of 0.12347 is displayed as
  // "0.1235", and an Update without any edit stores 0.1235.
  for (int k = 0; k < 8; ++k) v[k] = TextDoubleValue(texts.values[k]);
  m_settings.magnitudeFrom = v[0];
  m_settings.magnitudeTo = v[1];
  m_settings.distanceFrom = v[2];
  m_settings.distanceTo = v[3];
  m_settings.speedFrom = v[4];
  m_settings.speedTo = v[5];
  m_settings.paFrom = v[6];
  m_settings.paTo = v[7];
  SaveFilterKnownObj(m_settings);
  // Runs after the save, so a callback that reads the stored record finds the new ranges; an empty
  // callback is skipped.
  if (m_refilter) m_refilter();
}

void CFilterKnownObjDlg::OnMakeUnique() {
  m_bUnique = !m_bUnique;
  WritePerObservatoryFlag(kSettingsFilterKnownObjFileName, m_bUnique ? 1 : 0);
}
