// The comet Afrho calculator.
#include "calculators/calc_comet_dlg.h"

#include "calculators/calc_settings.h"
#include "calculators/compute_afrho.h"
#include "core/format_text.h"

// Keeps the inputs, the results and the overlay flag in one record and carries them between the
// settings file, the window's fields and ComputeAfrho. Opening loads the record, shows it and
// computes; an update reads the fields back first, then computes, redraws the viewer and saves.
// GetOverlayText answers from the record, so a change has to reach the record before the redraw is
// asked for.
CCalcCometDlg::CCalcCometDlg(CalcView* view, CalcCometHost* host)
    : CCalcDlg(view), m_pSettings(std::make_unique<SETTINGS_CALC_COMET>()), m_pHost(host) {}

void CCalcCometDlg::InitDialog() {
  LoadSettings();
  ShowInputs();
  ComputeAndShow();
}

bool CCalcCometDlg::LoadSettings() {
  *m_pSettings = SETTINGS_CALC_COMET();
  const bool matched = LoadCalcRecord(kCalcCometFile, kCalcCometVersion, *m_pSettings);
  // The byte read from the file can hold 0 to 255; a stored 7 becomes 1, which keeps the flag 0 or
  // 1.
  m_pSettings->showOverlay = m_pSettings->showOverlay != 0 ? 1 : 0;
  return matched;
}

void CCalcCometDlg::SaveSettings() { SaveCalcRecord(kCalcCometFile, kCalcCometVersion, *m_pSettings); }

void CCalcCometDlg::ShowInputs() {
  const SETTINGS_CALC_COMET& s = *m_pSettings;
  ShowDouble(kSunMag, "%.3f", s.sunMag);
  ShowDouble(kCometMag, "%.3f", s.cometMag);
  ShowDouble(kPlateScale, "%.3f", s.plateScale);
  ShowDouble(kRadius, "%.3f", s.radius);
  ShowDouble(kAperture, "%.3f", s.aperture);
  ShowDouble(kDelta, "%.3f", s.delta);
  ShowDouble(kR, "%.3f", s.r);
  ShowDouble(kPhase, "%.3f", s.phase);
}

void CCalcCometDlg::ShowAperture() { ShowDouble(kAperture, "%.3f", m_pSettings->aperture); }

void CCalcCometDlg::ComputeAndShow() {
  SETTINGS_CALC_COMET& s = *m_pSettings;
  const AfrhoResult result = ComputeAfrho(s.aperture, s.r, s.delta, s.sunMag, s.cometMag, s.plateScale);
  s.rhoKm = result.rhoKm;
  s.afrho = result.afrho;  // negatives already 0
  s.afrho10k = result.afrho10k;
  ShowDouble(kRho, "%.0f", s.rhoKm);
  ShowDouble(kAfrho, "%.0f", s.afrho);
  ShowDouble(kAfrho10k, "%.0f", s.afrho10k);
  if (m_pView) m_pView->SetChecked(kShowOverlay, s.showOverlay != 0);
}

void CCalcCometDlg::RefreshViewer() {
  if (m_pHost) m_pHost->RefreshImgViewer();
}

void CCalcCometDlg::OnRadiusOrScaleChanged() {
  m_pSettings->aperture = Double(kRadius) * 2.0 * Double(kPlateScale);
  ShowAperture();
}

void CCalcCometDlg::OnUpdate() {
  SETTINGS_CALC_COMET& s = *m_pSettings;
  s.sunMag = Double(kSunMag);
  s.cometMag = Double(kCometMag);
  s.plateScale = Double(kPlateScale);
  s.radius = Double(kRadius);
  // The aperture field is an output here: with the defaults, 1.27 x 6.6 x 2 gives 16.764, which
  // replaces whatever was typed there.
  s.aperture = s.plateScale * s.radius * 2.0;
  ShowAperture();
  s.delta = Double(kDelta);
  s.r = Double(kR);
  s.phase = Double(kPhase);
  ComputeAndShow();
  RefreshViewer();
  SaveSettings();
}

void CCalcCometDlg::OnDefaults() {
  *m_pSettings = SETTINGS_CALC_COMET();
  ShowInputs();
  ComputeAndShow();
}

void CCalcCometDlg::OnChkShowOverlay() {
  // Flips the record without asking the check box; the two agree because ComputeAndShow sets the
  // box from the record.
  m_pSettings->showOverlay = m_pSettings->showOverlay != 0 ? 0 : 1;
  RefreshViewer();
}

void CCalcCometDlg::OnOK() {
  // Writes the record without reading the fields, so a toggled overlay flag is kept but a
  // magnitude typed since the last update is not.
  SaveSettings();
  CloseWnd();
}

bool CCalcCometDlg::GetOverlayText(std::string* text) const {
  const bool show = m_pSettings->showOverlay != 0;
  *text = show ? FormatText("Afrho: %.0f cm", m_pSettings->afrho10k) : std::string();
  return show;
}
