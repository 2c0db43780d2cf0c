// The frame-exclusion window's logic.
#include "image/exclude_dlg.h"

#include "core/message_box.h"

bool CExcludeDlg::Accept(int32_t stride, double interval) {
  // Stored before the check, so a refused stride stays in the held record, while the interval and
  // the saved file remain unchanged.
  m_settings.stride = stride;
  if (stride < kExcludeStrideMin || stride > kExcludeStrideMax) {
    MessageBox("Error", "Stride must be between 1 and 10000", MessageBoxStyle::kCritical);
    return false;
  }
  m_settings.interval = interval;
  WriteExcludeSettings(m_settings);
  return true;
}
