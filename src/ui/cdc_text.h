// The free drawing functions over the attribute record: text measuring and drawing, rectangle
// fills and single lines, on the current drawing context (draw_context.h). Text is UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "ui/cdc_objects.h"

// DrawText flags; every other bit is ignored.
constexpr unsigned DT_CENTER_H = 0x1;
constexpr unsigned DT_RIGHT = 0x2;  // wins over DT_CENTER_H
constexpr unsigned DT_CENTER_V = 0x4;
constexpr unsigned DT_MEASURE = 0x400;  // wins over every other flag
constexpr unsigned DT_NO_BACKGROUND = 0x2000;

// The default font of drawing contexts.
constexpr const char* kDefaultDCFontName = "Menlo";
constexpr double kDefaultDCFontSize = 11.0;

// rect := (left, top, right, bottom) as reals.
void SetRect(double rect[4], long left, long top, long right, long bottom);

// Width and height of the text laid out in the font, all lines when it holds line breaks. An empty
// font measures in the default font.
void MeasureText(const std::string& text, const std::optional<DCFontFace>& font, double* width, double* height);

// With DT_MEASURE: rect := (0, 0, w, h) and nothing is drawn. Otherwise the text colour becomes the
// text attributes' foreground, the rectangle (truncated to integers) is filled with the background
// colour unless DT_NO_BACKGROUND, and the text is drawn at the flags' placement (see the .cpp).
// `count` is ignored: the text ends at its terminating zero.
void DrawText(const char* text, int count, double rect[4], unsigned flags, tagHDC hdc);
// The text with its top-left corner at (x, y), without background.
void TextOut(int x, int y, const char* text, int count, tagHDC hdc);
// Fills the rectangle with the background colour; with frame, strokes its outline in the frame
// colour with line width 1.
void FillRect(long left, long top, long right, long bottom, bool frame, tagHDC hdc);
// One straight line of width 1 in that colour; the record is not consulted.
void DrawLine(const ColorRef& color, double x1, double y1, double x2, double y2, tagHDC hdc);
