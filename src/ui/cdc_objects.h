// The objects of the drawing context: packed colours (0x00BBGGRR), the attribute record tagHDC
// that the free drawing functions take, and the pen, brush and font that a CDC selects.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A colour with components 0..1. Colour references may be empty (std::nullopt): an empty colour
// draws nothing.
struct DCColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
};
using ColorRef = std::optional<DCColor>;

// Red from bits 0-7, green 8-15, blue 16-23, alpha 1; bits 24-31 are ignored.
DCColor ColorFromPacked(uint32_t packed);
// The packed colour of three components 0 ... 255.
constexpr uint32_t PackedRgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
// 0xFF000000 with each component × 255 truncated toward zero; an empty colour gives 0xFF000000.
uint32_t ColorToPacked(const ColorRef& color);

// Pen styles.
constexpr int PEN_STYLE_SOLID = 100;
constexpr int PEN_STYLE_DASHED = 200;  // 15 units drawn, 15 units gap
constexpr int PEN_STYLE_DOTTED = 300;  // 5 units drawn, 5 units gap

// A named font at a size in points (one point is one unit of the view).
struct DCFontFace {
  std::string name;
  double size = 0;
};

// The attribute set used to measure and draw text; shared by a CDC and the records taken from it.
struct DCTextAttributes {
  std::optional<DCFontFace> font;
  ColorRef foreground;
};

// The attribute record. Copies share the text attributes but keep their own colours and angle.
struct tagHDC {
  void* context = nullptr;  // carried for the record's user; never read by the drawing functions
  std::shared_ptr<DCTextAttributes> attributes;
  ColorRef bkColor;     // fills behind DrawText and FillRect
  ColorRef frameColor;  // outline of FillRect with its frame option
  ColorRef textColor;
  double angle = 0;  // 0 draws text horizontally, anything else a quarter turn counter-clockwise

  void SetBkColor(uint32_t packed);
  // Also sets the foreground colour of the shared text attributes, when there are any.
  void SetTextColor(uint32_t packed);
};

class CBrush {
 public:
  CBrush() = default;
  // A copy takes the colour, never the temporary mark.
  CBrush(const CBrush& other) : m_color(other.m_color) {}
  CBrush& operator=(const CBrush& other);

  void CreateSolid(uint32_t packed);
  // A fully transparent fill colour: fills with it leave the surface unchanged.
  void CreateHollow();
  void ReleaseColor() { m_color.reset(); }

  const ColorRef& Color() const { return m_color; }
  bool IsTemporary() const { return m_bTemporary; }

 private:
  friend class CDC;
  ColorRef m_color;
  bool m_bTemporary = false;
};

class CFont {
 public:
  CFont() = default;
  // A copy takes the font and angle, never the temporary mark.
  CFont(const CFont& other) : m_font(other.m_font), m_dAngle(other.m_dAngle) {}
  CFont& operator=(const CFont& other);

  // The font of that name and point size with a text angle in degrees. A name the system does not
  // know draws in its closest match.
  void Create(const std::string& name, double size, double angle);
  void ReleaseFont() { m_font.reset(); }

  const std::optional<DCFontFace>& Font() const { return m_font; }
  double Angle() const { return m_dAngle; }
  bool IsTemporary() const { return m_bTemporary; }

 private:
  friend class CDC;
  std::optional<DCFontFace> m_font;
  double m_dAngle = 0;
  bool m_bTemporary = false;
};

class CPen {
 public:
  CPen() = default;
  // A copy is made from the three creation values (so its width is a whole number), never the
  // temporary mark.
  CPen(const CPen& other);
  CPen& operator=(const CPen& other);

  // Style, width and colour; the creation values keep the style, the width truncated to an
  // integer and the packed colour.
  void Create(int style, uint32_t packed, double width);
  void ReleaseColor() { m_color.reset(); }

  int Style() const { return m_iStyle; }
  double Width() const { return m_dWidth; }
  const ColorRef& Color() const { return m_color; }
  bool IsTemporary() const { return m_bTemporary; }
  int CreatedStyle() const { return m_iCreatedStyle; }
  int CreatedWidth() const { return m_iCreatedWidth; }
  uint32_t CreatedColor() const { return m_uCreatedColor; }

 private:
  friend class CDC;
  int m_iStyle = 0;
  double m_dWidth = 0;
  ColorRef m_color;
  bool m_bTemporary = false;
  int m_iCreatedStyle = 0;
  int m_iCreatedWidth = 0;
  uint32_t m_uCreatedColor = 0;
};
