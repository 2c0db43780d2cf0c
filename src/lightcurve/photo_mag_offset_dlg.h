// CPhotoMagOffsetDlg, the logic of the magnitude offset window: an offset in magnitudes from a
// text field or a slider of 0..1000 steps over -5..+5, applied live to the selected photometry
// sets. While the photometry window is closed nothing changes, its own offset included. Main
// thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "lightcurve/photo_mag_offset_host.h"

class CPhotoMagOffsetDlg : public CWnd {
 public:
  explicit CPhotoMagOffsetDlg(PhotoMagOffsetHost* host) : m_pHost(host) {}
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  double GetOffset() const { return m_offset; }
  int GetSliderMin() const { return m_sliderMin; }
  int GetSliderMax() const { return m_sliderMax; }
  // The slider position of the current offset, truncated and held to the slider's range.
  int SliderPosition() const;
  // The offset as "%.2f".
  std::string OffsetText() const;

  // Each applies the new offset; false when the photometry window is not open (nothing changed).
  bool OnTextChanged(double value);
  bool OnSlider(int position);
  // A double click on the slider: back to the middle and an offset of 0.
  bool OnSliderDoubleClick();
  // Applies the offset; true when the window may close (the photometry window is open).
  bool OnOK();

 private:
  bool Apply(double offset);

  PhotoMagOffsetHost* m_pHost;
  int32_t m_sliderMax = 1000;
  int32_t m_sliderMin = 0;
  double m_offsetMax = 5.0;
  double m_offsetMin = -5.0;
  double m_offset = 0;
};
