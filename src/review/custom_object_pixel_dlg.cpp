// The image-position entry's logic.
#include "review/custom_object_pixel_dlg.h"

#include <fstream>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/little_endian.h"
#include "core/text_values.h"

namespace {

// Carries one pixel position between the entry's texts, two integers in memory and an eight-byte
// file. OnOK writes x at byte 0 and y at byte 4, the layout OnLoad reads back.
std::string PixelSettingsPath() { return GetAppDataDir() + "/" + kCustomObjectPixelSettingsFile; }

}  // namespace

void CCustomObjectPixelDlg::OnLoad() {
  std::ifstream in(PixelSettingsPath(), std::ios::binary);
  if (!in) return;
  uint8_t bytes[8] = {};
  in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  // Only whole integers count: a six-byte file gives got = 6, so x is read and y becomes 0.
  const std::streamsize got = in.gcount();
  m_iX = got >= 4 ? ReadLE<int32_t>(bytes) : 0;
  m_iY = got >= 8 ? ReadLE<int32_t>(bytes + 4) : 0;
}

void CCustomObjectPixelDlg::OnOK(const std::string& x, const std::string& y) {
  m_iX = TextIntValue(x);
  m_iY = TextIntValue(y);
  uint8_t bytes[8];
  WriteLE<int32_t>(bytes, m_iX);
  WriteLE<int32_t>(bytes + 4, m_iY);
  WriteFileAtomic(PixelSettingsPath(), bytes);
}
