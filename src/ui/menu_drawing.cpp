// Menu bar and popup drawing.
#include "ui/menu_drawing.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

#include "core/debug_log.h"
#include "ui/cdc_text.h"
#include "ui/draw_context.h"

namespace {

constexpr DCColor kTitleHighlighted{91 / 255.0, 113 / 255.0, 153 / 255.0, 1};
constexpr DCColor kTitleNormal{54 / 255.0, 78 / 255.0, 111 / 255.0, 1};
constexpr DCColor kMenuWhite{1, 1, 1, 1};
constexpr double kRowRadius = 5.0;

void SetMenuSource(cairo_t* cr, const DCColor& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

void FillRoundedMenuRow(double x, double y, double w, double h, const DCColor& fill) {
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  // The radius may not exceed half of either side, or the corner arcs would overlap: a row 6 high
  // gets radius 3.
  const double r = std::min({kRowRadius, w / 2, h / 2});
  cairo_save(cr);
  cairo_new_path(cr);
  // Goes clockwise from the top right corner. cairo_arc joins each arc to the previous point with
  // a straight line, which forms the sides; the new path above keeps a leftover point from being
  // joined to the first arc.
  cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 1.5 * std::numbers::pi);
  cairo_close_path(cr);
  SetMenuSource(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawMenuLabel(const std::string& text, double x, double y, const DCColor& color) {
  tagHDC hdc;
  hdc.attributes = std::make_shared<DCTextAttributes>();
  hdc.attributes->font = MenuFont();
  hdc.textColor = color;
  // Only the position matters: both corners are the same point, and the flags ask for no centring.
  double rect[4] = {x, y, x, y};
  DrawText(text.c_str(), -1, rect, DT_NO_BACKGROUND, hdc);
}

}  // namespace

void FillMenuRect(const MenuRect& r, const DCColor& fill, const DCColor* outline) {
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  SetMenuSource(cr, fill);
  if (outline) {
    // A plain fill would consume the path, and the stroke needs it again. The line is centred on
    // the edge, so half of its width lies outside the rectangle.
    cairo_fill_preserve(cr);
    SetMenuSource(cr, *outline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

DCFontFace MenuFont() { return DCFontFace{"Verdana", 12.0}; }

MenuSize MeasureMenuText(const std::string& text) {
  MenuSize size;
  MeasureText(text, MenuFont(), &size.width, &size.height);
  return size;
}

void DrawMenuBar(const std::vector<std::unique_ptr<MySubmenu>>& submenus, double width, double height) {
  FillMenuRect(MenuRect{0, 0, width, height}, kMenuBarFill, &kMenuBarOutline);
  double x = 0;
  for (const auto& submenu : submenus) {
    const MenuSize title = MeasureMenuText(submenu->getTitle());
    // The extra 22 leaves 11 on each side of the title, which is why the label starts at x + 11.
    // Titles 30 and 40 wide give boxes from 0 to 52 and from 52 to 114.
    const MenuRect box{x, 0, title.width + 22, height};
    FillMenuRect(box, submenu->getIsHighlighted() ? kTitleHighlighted : kTitleNormal, &kMenuWhite);
    DrawMenuLabel(submenu->getTitle(), x + 11, height / 2 - title.height / 2, kMenuWhite);
    submenu->setM_rectMenuBar(box);
    x += box.width;
  }
}

// These numbers must stay in step with the layout in DrawSubmenuPopup. Two entries with labels 15
// high and one separator give 7 + 2 * 27 + 8 = 69. The 8 covers the 4 above the first row and 4
// below the last.
MenuSize SubmenuPopupSize(const MySubmenu& submenu) {
  double widest = 0, tallest = 0;
  for (const auto& item : submenu.getMenuItems()) {
    if (item->isSeparator()) continue;
    const MenuSize label = MeasureMenuText(item->getLabel());
    widest = std::max(widest, label.width);
    tallest = std::max(tallest, label.height);
  }
  // Space for the check mark column, the same amount by which DrawSubmenuPopup moves the labels
  // right.
  if (submenu.containsCheckmark()) widest += 2 * MeasureMenuText(kMenuCheckMark).width;
  return MenuSize{widest + 20,
                  7.0 * submenu.getNumSeparators() + submenu.getNumMenuItems() * (tallest + 12) + 8};
}

void DrawSubmenuPopup(const MySubmenu* submenu, double width, double height, const MenuPopupColors& colors,
                      bool roundedRows) {
  FillMenuRect(MenuRect{0, 0, width, height}, colors.background, nullptr);
  if (!submenu) {
    WriteDebugLog("drawMenuItems: m_submenu is nil");
    return;
  }
  const bool anyChecked = submenu->containsCheckmark();
  // One checked entry shifts the labels of all entries, so that they stay aligned: a mark 9 wide
  // puts them at 10 + 18 = 28.
  const double labelX = anyChecked ? 10 + 2 * MeasureMenuText(kMenuCheckMark).width : 10;
  double y = 4;
  for (const auto& item : submenu->getMenuItems()) {
    if (item->isSeparator()) {
      item->setDrawRect(MenuRect{0, y, width, 7});
      tagHDC hdc;
      DrawLine(colors.separator, 10, y + 3, width - 16, y + 4, hdc);
      y += 7;
      continue;
    }
    const double h = MeasureMenuText(item->getLabel()).height;
    // The stored row spans the full popup width, while the fill below covers only 5 to width - 10.
    // SubmenuIndexAt therefore also finds the entry in the side margins.
    item->setDrawRect(MenuRect{0, y, width, h + 12});
    // A disabled entry is never shown as highlighted, even when its flag is set; it keeps the
    // plain background and the disabled text colour.
    const bool lit = item->isEnabled() && item->getIsHighlighted();
    const DCColor& rowFill = lit ? colors.highlightBackground : colors.background;
    if (roundedRows) {
      FillRoundedMenuRow(5, y, width - 15, h + 12, rowFill);
    } else {
      FillMenuRect(MenuRect{5, y, width - 15, h + 12}, rowFill, nullptr);
    }
    const DCColor& textColor = lit ? colors.highlightText : item->isEnabled() ? colors.text : colors.disabledText;
    // The offset of 6 is half of the row's extra 12, which centres the text vertically.
    if (item->isChecked()) DrawMenuLabel(kMenuCheckMark, 10, y + 6, textColor);
    DrawMenuLabel(item->getLabel(), labelX, y + 6, textColor);
    y += h + 12;
  }
}

// Relies on the rectangles stored by the latest DrawSubmenuPopup.
int SubmenuIndexAt(const MySubmenu& submenu, double x, double y, bool enabledOnly) {
  int index = 0;
  for (const auto& item : submenu.getMenuItems()) {
    if (item->isSeparator()) continue;
    if ((!enabledOnly || item->isEnabled()) && item->drawRect().Contains(x, y)) return index;
    // Disabled entries are counted even when they cannot be hit, so the index does not depend on
    // enabledOnly. With a disabled entry, a separator and an enabled entry, the last one has index
    // 1.
    ++index;
  }
  return -1;
}

int StepSubmenuIndex(const MySubmenu& submenu, int current, int direction) {
  const int count = submenu.getNumMenuItems();
  // The search stops at the ends and does not wrap. With three entries and the middle one
  // disabled, Down from 0 gives 2, and Down from 2 stays at 2. The direction must not be 0, or the
  // loop would not advance.
  for (int i = current + direction; i >= 0 && i < count; i += direction) {
    if (submenu.itemAtIndex(i)->isEnabled()) return i;
  }
  return current;
}
