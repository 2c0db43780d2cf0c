// Measuring and drawing of the in-window menu bar and its popups, through the drawing context:
// the bar's title boxes, the popup's size and rows, and the index rules of the popup's entries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/cdc_objects.h"
#include "ui/my_submenu.h"

// The background and outline of the in-window menu bar and of the navigation bar.
inline constexpr DCColor kMenuBarFill{41 / 255.0, 57 / 255.0, 85 / 255.0, 1};
inline constexpr DCColor kMenuBarOutline{97 / 255.0, 116 / 255.0, 150 / 255.0, 1};

// The check mark drawn before a checked entry (heavy check mark, text presentation).
inline constexpr const char* kMenuCheckMark = "\u2714\uFE0E";

// The popup's colours; the window fills them from the desktop's palette.
struct MenuPopupColors {
  DCColor text{0, 0, 0, 1};
  DCColor background{1, 1, 1, 1};
  DCColor highlightText{1, 1, 1, 1};
  DCColor highlightBackground{0.0, 0.39, 0.88, 1};
  DCColor disabledText{0.5, 0.5, 0.5, 1};
  DCColor separator{0.5, 0.5, 0.5, 1};
};

struct MenuSize {
  double width = 0;
  double height = 0;
};

// Fills the rectangle on the current drawing context and, with an outline colour, strokes its
// edge with width 1.
void FillMenuRect(const MenuRect& rect, const DCColor& fill, const DCColor* outline);

// Verdana 12, the font of bar titles and popup labels.
DCFontFace MenuFont();
// Width and height of a text in the menu font.
MenuSize MeasureMenuText(const std::string& text);

// Fills and outlines the bar, then lays the title boxes left to right from x = 0, storing each as
// its submenu's bar rectangle (top-down coordinates; boxes span the bar's height).
void DrawMenuBar(const std::vector<std::unique_ptr<MySubmenu>>& submenus, double width, double height);

// The popup's size: the widest label (plus twice the check mark's width when an entry is checked)
// plus 20 wide; 7 per separator, tallest label height + 12 per entry, plus 8 high.
MenuSize SubmenuPopupSize(const MySubmenu& submenu);
// Draws the popup's rows from y = 4 and stores each entry's row as its draw rectangle. Without a
// submenu only the background is drawn and a line is logged.
void DrawSubmenuPopup(const MySubmenu* submenu, double width, double height, const MenuPopupColors& colors,
                      bool roundedRows);

// The index (entries that are not separators) of the first entry whose row holds the point; -1
// when none. enabledOnly skips disabled entries.
int SubmenuIndexAt(const MySubmenu& submenu, double x, double y, bool enabledOnly);
// The nearest enabled entry from current in that direction (-1 up, +1 down); current when there is
// none. From -1, Down finds the first enabled entry.
int StepSubmenuIndex(const MySubmenu& submenu, int current, int direction);
