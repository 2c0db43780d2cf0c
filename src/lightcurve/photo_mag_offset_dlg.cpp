// The magnitude offset window's logic.
#include "lightcurve/photo_mag_offset_dlg.h"

#include <algorithm>
#include <cstdio>

// Maps the offset linearly between slider steps and magnitudes, and sends every change, whether
// from text, slider, double click or OK, through Apply. The host is asked first and m_offset
// follows only on its success, so a refused change keeps the old offset.
int CPhotoMagOffsetDlg::SliderPosition() const {
  const double steps = static_cast<double>(m_sliderMax - m_sliderMin);
  const double position = steps * (m_offset - m_offsetMin) / (m_offsetMax - m_offsetMin);
  // Clamp before the conversion: a typed offset far outside the range must not overflow the int.
  return static_cast<int>(std::clamp(position, static_cast<double>(m_sliderMin), static_cast<double>(m_sliderMax)));
}

std::string CPhotoMagOffsetDlg::OffsetText() const {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", m_offset);
  return text;
}

bool CPhotoMagOffsetDlg::Apply(double offset) {
  if (!m_pHost->ApplyMagOffset(offset)) return false;
  m_offset = offset;
  return true;
}

bool CPhotoMagOffsetDlg::OnTextChanged(double value) { return Apply(value); }

bool CPhotoMagOffsetDlg::OnSlider(int position) {
  const double span = m_offsetMax - m_offsetMin;
  // Position 625 gives 625 / 1000 * 10 - 5 = 1.25 magnitudes.
  return Apply(static_cast<double>(position) / (m_sliderMax - m_sliderMin) * span + m_offsetMin);
}

bool CPhotoMagOffsetDlg::OnSliderDoubleClick() { return Apply(0); }

bool CPhotoMagOffsetDlg::OnOK() { return Apply(m_offset); }
