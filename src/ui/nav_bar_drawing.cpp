// Navigation bar drawing.
#include "ui/nav_bar_drawing.h"

#include <cmath>
#include <memory>

#include "ui/cdc_objects.h"
#include "ui/cdc_text.h"
#include "ui/menu_drawing.h"

namespace {

// Lays out and paints the bar's boxes, with all titles measured and drawn in one font.
// MeasureNavBar derives a line count from the summed widths, while DrawNavBar wraps box by box and
// takes just the line height from it. The returned rectangles match the entries by index.
constexpr DCColor kNavKeyBox{255 / 255.0, 242 / 255.0, 157 / 255.0, 1};
constexpr DCColor kNavHighlightedBox{91 / 255.0, 113 / 255.0, 153 / 255.0, 1};
constexpr DCColor kNavNormalBox{54 / 255.0, 78 / 255.0, 111 / 255.0, 1};
constexpr DCColor kNavWhite{1, 1, 1, 1};
constexpr DCColor kNavBlack{0, 0, 0, 1};

DCFontFace NavBarFont() { return DCFontFace{"Verdana", 14.0}; }

void NavTextSize(const std::string& text, double* w, double* h) { MeasureText(text, NavBarFont(), w, h); }

}  // namespace

NavBarMeasure MeasureNavBar(const std::vector<NavBarEntry>& entries, double availableWidth) {
  NavBarMeasure measure;
  double total = 0;
  for (const NavBarEntry& entry : entries) {
    double w = 0, h = 0;
    NavTextSize(entry.title, &w, &h);
    total += w + 10;
    measure.lineHeight = h + 10;
  }
  // A total of 250 in a width of 100 gives trunc(2.5) + 1 = 3 lines.
  measure.numLines = availableWidth > 0 ? static_cast<int>(std::trunc(total / availableWidth)) + 1 : 1;
  return measure;
}

std::vector<MenuRect> DrawNavBar(const std::vector<NavBarEntry>& entries, double width, double height) {
  FillMenuRect(MenuRect{0, 0, width, height}, kMenuBarFill, &kMenuBarOutline);
  const double lineHeight = MeasureNavBar(entries, width).lineHeight;
  std::vector<MenuRect> boxes;
  // This is the text origin; the box begins 5 further left and up, so the first one sits at (0,
  // 0).
  double curX = 5, curY = 5;
  int itemsOnLine = 0;
  for (const NavBarEntry& entry : entries) {
    double w = 0, th = 0;
    NavTextSize(entry.title, &w, &th);
    // Requiring a box on the line lets an overlong title stay on its own line instead of leaving
    // an empty one above it.
    if (width <= curX + w && itemsOnLine > 0) {
      curX = 5;
      curY += lineHeight;
      itemsOnLine = 0;
    }
    const MenuRect box{curX - 5, curY - 5, w + 10, lineHeight};
    boxes.push_back(box);
    // The key colour wins over the highlight when both flags are set.
    FillMenuRect(box, entry.isKey ? kNavKeyBox : entry.highlighted ? kNavHighlightedBox : kNavNormalBox, &kNavWhite);
    tagHDC hdc;
    hdc.attributes = std::make_shared<DCTextAttributes>();
    hdc.attributes->font = NavBarFont();
    hdc.textColor = entry.isKey ? kNavBlack : kNavWhite;
    double rect[4] = {curX, curY, curX + w, curY + th};
    DrawText(entry.title.c_str(), -1, rect, DT_NO_BACKGROUND, hdc);
    curX += w + 10;
    ++itemsOnLine;
  }
  return boxes;
}
