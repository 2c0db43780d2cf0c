// The FITS save options window's logic.
#include "image/save_fits_options_dlg.h"

void CSaveFITSOptionsDlg::Save(const std::string& customText) {
  m_settings.customExposure = ParseCustomExposure(customText);
  WriteSaveFITSOptions(m_settings);
}
