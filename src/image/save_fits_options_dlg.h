// CSaveFITSOptionsDlg, the logic of the modal FITS save options window: the exposure time a FITS
// image saved from a stack carries, kept in SETTINGS_SAVE_FITS_OPTIONS.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "image/settings_save_fits_options.h"

class CSaveFITSOptionsDlg : public CWnd {
 public:
  CSaveFITSOptionsDlg() { ResetSaveFITSOptions(m_settings); }

  void HandleMessage(int, int64_t, int64_t) override {}

  // The defaults, then the stored record.
  void LoadSettings() { ReadSaveFITSOptions(m_settings); }
  const SETTINGS_SAVE_FITS_OPTIONS& GetSettings() const { return m_settings; }
  void SetMode(int32_t mode) { m_settings.mode = mode; }
  // The typed custom exposure (its number, kept within 0 ... 999999) into the record, which is
  // then stored; a file that cannot be written is skipped.
  void Save(const std::string& customText);

 private:
  SETTINGS_SAVE_FITS_OPTIONS m_settings;
};
