// Packed colours, the attribute record and the pen, brush and font objects.
#include "ui/cdc_objects.h"

// Each byte is scaled by 1/255, so 0x000080FF gives red 1, green 128/255 and blue 0.
DCColor ColorFromPacked(uint32_t packed) {
  return {(packed & 0xFF) / 255.0, ((packed >> 8) & 0xFF) / 255.0, ((packed >> 16) & 0xFF) / 255.0, 1.0};
}

uint32_t ColorToPacked(const ColorRef& color) {
  if (!color) return 0xFF000000u;
  // The cast goes through int because a negative double has no defined conversion to an unsigned
  // type. Alpha is dropped: a hollow brush's 0.5 grey gives 127.5, cut to 127, and packs as the
  // opaque 0xFF7F7F7F.
  const auto red = static_cast<uint32_t>(static_cast<int>(color->red * 255));
  const auto green = static_cast<uint32_t>(static_cast<int>(color->green * 255));
  const auto blue = static_cast<uint32_t>(static_cast<int>(color->blue * 255));
  return 0xFF000000u | (red & 0xFF) | ((green << 8) & 0xFFFF) | ((blue & 0xFF) << 16);
}

void tagHDC::SetBkColor(uint32_t packed) { bkColor = ColorFromPacked(packed); }

void tagHDC::SetTextColor(uint32_t packed) {
  textColor = ColorFromPacked(packed);
  if (attributes) attributes->foreground = textColor;
}

CBrush& CBrush::operator=(const CBrush& other) {
  // The target keeps its own temporary mark.
  m_color = other.m_color;
  return *this;
}

void CBrush::CreateSolid(uint32_t packed) { m_color = ColorFromPacked(packed); }

void CBrush::CreateHollow() { m_color = DCColor{0.5, 0.5, 0.5, 0.0}; }

CFont& CFont::operator=(const CFont& other) {
  m_font = other.m_font;
  m_dAngle = other.m_dAngle;
  return *this;
}

void CFont::Create(const std::string& name, double size, double angle) {
  m_font = DCFontFace{name, size};
  m_dAngle = angle;
}

CPen::CPen(const CPen& other) { Create(other.m_iCreatedStyle, other.m_uCreatedColor, other.m_iCreatedWidth); }

CPen& CPen::operator=(const CPen& other) {
  // Create cuts the width to the creation value, so without this test assigning a pen of width 2.5
  // to itself would leave it at 2.
  if (this != &other) Create(other.m_iCreatedStyle, other.m_uCreatedColor, other.m_iCreatedWidth);
  return *this;
}

void CPen::Create(int style, uint32_t packed, double width) {
  m_iStyle = style;
  m_dWidth = width;
  m_color = ColorFromPacked(packed);
  m_iCreatedStyle = style;
  m_iCreatedWidth = static_cast<int>(width);
  // ReleaseColor leaves this value alone, so a copy of a released pen has its colour again.
  m_uCreatedColor = packed;
}
