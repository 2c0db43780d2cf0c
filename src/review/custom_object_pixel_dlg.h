// CCustomObjectPixelDlg, the logic of the modal image-position entry: the last confirmed pixel,
// kept in "cust_obj_pixel_conf.dat" as x and y (two little-endian 32-bit integers, no version
// word; a shorter file leaves the missing values at 0). Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"

constexpr const char* kCustomObjectPixelSettingsFile = "cust_obj_pixel_conf.dat";

class CCustomObjectPixelDlg : public CWnd {
 public:
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  void OnLoad();
  // x and y as "%i".
  std::string XText() const { return std::to_string(m_iX); }
  std::string YText() const { return std::to_string(m_iY); }
  // Both texts read as integers; saved.
  void OnOK(const std::string& x, const std::string& y);

  int GetX() const { return m_iX; }
  int GetY() const { return m_iY; }

 private:
  int32_t m_iX = 0;
  int32_t m_iY = 0;
};
