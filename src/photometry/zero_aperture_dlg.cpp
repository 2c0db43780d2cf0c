// The zero-aperture run.
#include "photometry/zero_aperture_dlg.h"

#include "core/message_box.h"

namespace {

// Checks a range of aperture radii, saves it and makes one observation per whole radius. The
// host's live settings and radius override are changed for each step and restored after the last
// one.
constexpr int kZeroApertureMinRadius = 2;
constexpr int kZeroApertureMaxRadius = 25;

}  // namespace

void CZeroApertureDlg::LoadSettings() { ReadZeroApertureSettings(&m_settings); }

bool CZeroApertureDlg::OnCreate(int minRadius, int maxRadius) {
  m_settings.minRadius = minRadius;
  m_settings.maxRadius = maxRadius;
  const char* refusal = nullptr;
  // The first failed test picks the message, so 1 to 30 is refused for its minimum. A range that
  // passes lies within 2 to 25.
  if (minRadius < kZeroApertureMinRadius) {
    refusal = "Min value must be at least 2";
  } else if (maxRadius > kZeroApertureMaxRadius) {
    refusal = "Max value must not exceed 25";
  } else if (maxRadius < minRadius) {
    refusal = "Min value must not exceed max value";
  }
  if (refusal != nullptr) {
    MessageBox("Error", refusal, MessageBoxStyle::kCritical);
    return false;
  }
  WriteZeroApertureSettings(m_settings);
  // Without a viewer the range is still saved and counts as accepted, though nothing is measured.
  if (!m_pHost->HasImgViewer()) return true;

  const double savedOverride = m_pHost->GetApertureRadiusOverride();
  const APERTURE_SETTINGS savedLive = m_pHost->GetApertureSettings();
  APERTURE_SETTINGS working;
  InitApertureSettings(&working);
  // Both ends are included: 2 to 7 makes six observations.
  for (int r = minRadius; r <= maxRadius; ++r) {
    for (int k = 0; k < 2; ++k) working.radius1[k] = working.radius2[k] = r;
    m_pHost->SetApertureSettings(working);
    m_pHost->SetApertureRadiusOverride(r);
    m_pHost->CreateObservationAtViewerCenter();
  }
  m_pHost->SetApertureRadiusOverride(savedOverride);
  m_pHost->SetApertureSettings(savedLive);
  return true;
}
