// Sky-background options window logic.
#include "processing/sky_bkgnd_dlg.h"

CSkyBkgndDlg::CSkyBkgndDlg(SkyBkgndView* view, SkyBkgndHost* host)
    : m_pSettings(std::make_unique<SETTINGS_SKY_BKGND>()), m_pView(view), m_pHost(host) {
  // Gives GetSettings a defined record before OnInitDialog runs.
  InitSkyBkgndSettings(m_pSettings.get());
}

void CSkyBkgndDlg::OnInitDialog() {
  // Opening the window only shows the record; the host is first called when something changes.
  LoadSkyBkgndSettings(m_pSettings.get());
  UpdateControls();
}

void CSkyBkgndDlg::UpdateControls() {
  if (!m_pView) return;
  const SETTINGS_SKY_BKGND& s = *m_pSettings;
  SkyBkgndChecks checks;
  checks.exclude = s.bExclude != 0;
  checks.quads = s.bQuads != 0;
  checks.min = s.nQuadChoice == 0;
  checks.min2 = s.nQuadChoice == 1;
  // Turning the quadrants off only disables the pair; nQuadChoice keeps its value for when they
  // are turned on again.
  checks.quadChoiceEnabled = s.bQuads != 0;
  checks.outlier = s.bOutlier != 0;
  checks.median = s.nUseMean == 0;
  checks.mean = s.nUseMean == 1;
  m_pView->ShowChecks(checks);
}

void CSkyBkgndDlg::ApplyChange() {
  UpdateControls();
  if (m_pHost) m_pHost->SetSkyBkgndSettings(*m_pSettings);
  SaveSkyBkgndSettings(*m_pSettings);
}

// The flag must be a field of m_pSettings, because ApplyChange shows, hands over and saves that
// record and never sees the pointer.
void CSkyBkgndDlg::ToggleFlag(uint8_t* flag) {
  *flag = *flag ? 0 : 1;
  ApplyChange();
}

void CSkyBkgndDlg::SetChoice(int32_t* choice, int32_t value) {
  *choice = value;
  ApplyChange();
}

void CSkyBkgndDlg::OnChkExclude() { ToggleFlag(&m_pSettings->bExclude); }

void CSkyBkgndDlg::OnChkQuads() { ToggleFlag(&m_pSettings->bQuads); }

// A click on the box already ticked writes the same 0 again, and the redraw in ApplyChange puts
// the tick back.
void CSkyBkgndDlg::OnChkMin() { SetChoice(&m_pSettings->nQuadChoice, 0); }

void CSkyBkgndDlg::OnChkMin2() { SetChoice(&m_pSettings->nQuadChoice, 1); }

void CSkyBkgndDlg::OnChkOutlier() { ToggleFlag(&m_pSettings->bOutlier); }

void CSkyBkgndDlg::OnChkMedian() { SetChoice(&m_pSettings->nUseMean, 0); }

void CSkyBkgndDlg::OnChkMean() { SetChoice(&m_pSettings->nUseMean, 1); }

// Replaces every option at once, including the quadrant and level choices, and takes effect
// immediately like a single click.
void CSkyBkgndDlg::OnDefaults() {
  InitSkyBkgndSettings(m_pSettings.get());
  if (m_pHost) m_pHost->SetSkyBkgndSettings(*m_pSettings);
  SaveSkyBkgndSettings(*m_pSettings);
  UpdateControls();
}
