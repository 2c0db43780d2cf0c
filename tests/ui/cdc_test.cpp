// The drawing context: colour packing, selections and their restoring, shapes, paths, dashes and
// pixels, checked on the pixels of drawn surfaces.
#include "ui/cdc.h"

#include <gtest/gtest.h>

#include "ui/draw_context.h"
#include "surface_probe.h"

using uitest::FindInk;
using uitest::IsWhite;
using uitest::Near;
using uitest::WhiteSurface;

// The two packed values of a case differ at most in their high byte: every unpacked colour has
// alpha 1, so 0x7F00FF00 comes back as 0xFF00FF00. Packing truncates, so the 0x00123456 case also
// requires 0x56 / 255 × 255 not to slip down to 0x55.
TEST(ColorPacking, PackedColoursTurnIntoComponentsAndBack) {
  struct Case {
    uint32_t packed;
    double red, green, blue;
    uint32_t back;
  } cases[] = {
      {0xFF0000FF, 1.0, 0.0, 0.0, 0xFF0000FF},                          // red in 0x00BBGGRR
      {0xFFFF0000, 0.0, 0.0, 1.0, 0xFFFF0000},                          // blue
      {0x00123456, 0x56 / 255.0, 0x34 / 255.0, 0x12 / 255.0, 0xFF123456},  // high byte ignored, 0xFF back
      {0x7F00FF00, 0.0, 1.0, 0.0, 0xFF00FF00},
  };
  for (const Case& c : cases) {
    const DCColor color = ColorFromPacked(c.packed);
    EXPECT_DOUBLE_EQ(color.red, c.red) << std::hex << c.packed;
    EXPECT_DOUBLE_EQ(color.green, c.green) << std::hex << c.packed;
    EXPECT_DOUBLE_EQ(color.blue, c.blue) << std::hex << c.packed;
    EXPECT_DOUBLE_EQ(color.alpha, 1.0);
    EXPECT_EQ(ColorToPacked(color), c.back) << std::hex << c.packed;
  }
}

TEST(ColorPacking, ComponentsAreTruncatedAndAnEmptyColourIsBlack) {
  // 0.5 × 255 = 127.5 → 127; 0.999 × 255 = 254.7 → 254; 0.2 × 255 = 51.
  EXPECT_EQ(ColorToPacked(DCColor{0.5, 0.999, 0.2, 1.0}), 0xFF33FE7Fu);
  // An empty optional still packs with the high byte set, so it gives opaque black and not zero.
  EXPECT_EQ(ColorToPacked(std::nullopt), 0xFF000000u);
}

TEST(CdcDefaults, FreshContextHasTheDocumentedState) {
  CDC dc;
  EXPECT_EQ(dc.Pen().Style(), PEN_STYLE_SOLID);
  EXPECT_EQ(dc.Pen().Width(), 1.0);
  EXPECT_EQ(dc.Pen().CreatedColor(), 0xFF000000u);
  EXPECT_EQ(ColorToPacked(dc.Brush().Color()), 0xFFFFFFFFu);
  ASSERT_TRUE(dc.Font().Font().has_value());
  EXPECT_EQ(dc.Font().Font()->name, "Menlo");
  EXPECT_EQ(dc.Font().Font()->size, 11.0);
  // The setter returns the colour it replaces. The first call therefore reveals the default white,
  // and the second reveals what the first one stored.
  EXPECT_EQ(dc.SetTextColor(0xFF0000FF), 0xFFFFFFFFu);
  EXPECT_EQ(dc.SetTextColor(0xFF00FF00), 0xFF0000FFu);
  EXPECT_EQ(dc.SetBkColor(0xFF00FF00), 0xFF000000u);
}

// The pen object keeps its width of 1.5, and the cut to 1 shows in the context's own pen after the
// selection.
TEST(CdcSelection, PenWidthIsTakenAsAWholeNumber) {
  CDC dc;
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, 0xFF000000, 1.5);
  EXPECT_EQ(pen.Width(), 1.5);
  CPen* old = dc.SelectPen(&pen);
  EXPECT_EQ(dc.Pen().Width(), 1.0);

  // A horizontal line on y = 10 of width 1 covers half of rows 9 and 10 (width 1.5 would cover
  // three quarters of each).
  ImageSurface s = WhiteSurface(40, 20);
  s.Draw([&] {
    dc.MoveTo(0, 10);
    dc.LineTo(40, 10);
  });
  for (int y : {9, 10}) {
    const SurfacePixel p = s.PixelAt(20, y);
    // Half-covered black on white gives 255 × 0.5 = 127.5, and the tolerance of 2 leaves room for
    // rounding.
    EXPECT_NEAR(p.red, 128, 2) << "row " << y;
  }
  EXPECT_TRUE(IsWhite(s.PixelAt(20, 8)));
  EXPECT_TRUE(IsWhite(s.PixelAt(20, 11)));
  dc.SelectPen(old);
}

// Each selection returns a temporary object holding what was in force before it. Passing that
// object back restores its values, frees it and returns null, so a returned pointer can be given
// back just once and must not be read afterwards.
TEST(CdcSelection, RestoringInReverseOrderEndsWithThePreviousObjects) {
  CDC dc;
  {
    CPen red, blue;
    red.Create(PEN_STYLE_DASHED, 0xFF0000FF, 3);
    blue.Create(PEN_STYLE_DOTTED, 0xFFFF0000, 2);
    CBrush green;
    green.CreateSolid(0xFF00FF00);
    CFont big;
    big.Create("Menlo", 20, 90);

    // oldPen1 holds the default pen and oldPen2 holds red. Restoring oldPen2 and then oldPen1 ends
    // with the default; the opposite order would end with red.
    CPen* oldPen1 = dc.SelectPen(&red);
    CBrush* oldBrush = dc.SelectBrush(&green);
    CFont* oldFont = dc.SelectFont(&big);
    CPen* oldPen2 = dc.SelectPen(&blue);
    ASSERT_NE(oldPen1, nullptr);
    ASSERT_NE(oldPen2, nullptr);
    EXPECT_TRUE(oldPen2->IsTemporary());
    EXPECT_EQ(dc.Pen().Style(), PEN_STYLE_DOTTED);
    EXPECT_EQ(ColorToPacked(dc.Brush().Color()), 0xFF00FF00u);
    EXPECT_EQ(dc.Font().Font()->size, 20.0);

    EXPECT_EQ(dc.SelectPen(oldPen2), nullptr);  // restores red and frees the temporary pen
    EXPECT_EQ(dc.Pen().Style(), PEN_STYLE_DASHED);
    EXPECT_EQ(dc.Pen().CreatedColor(), 0xFF0000FFu);
    EXPECT_EQ(dc.Pen().Width(), 3.0);
    // Pen, font and brush are kept apart, so only restores of the same kind have to run in reverse
    // order.
    EXPECT_EQ(dc.SelectFont(oldFont), nullptr);
    EXPECT_EQ(dc.SelectBrush(oldBrush), nullptr);
    EXPECT_EQ(dc.SelectPen(oldPen1), nullptr);
  }  // the callers' objects are gone; the context holds copies
  EXPECT_EQ(dc.Pen().Style(), PEN_STYLE_SOLID);
  EXPECT_EQ(dc.Pen().Width(), 1.0);
  EXPECT_EQ(dc.Pen().CreatedColor(), 0xFF000000u);
  // The default values came back through a temporary pen, yet the context's own pen must not take
  // over the temporary mark.
  EXPECT_FALSE(dc.Pen().IsTemporary());
  EXPECT_EQ(ColorToPacked(dc.Brush().Color()), 0xFFFFFFFFu);
  EXPECT_EQ(dc.Font().Font()->size, 11.0);
  tagHDC hdc;
  dc.GetAttributes(hdc);
  // The font of 20 at 90 degrees changed both size and angle, so the record has to show that both
  // were undone.
  EXPECT_EQ(hdc.attributes->font->size, 11.0);
  EXPECT_EQ(hdc.angle, 0.0);
}

// The two selections give two separate saved pens, although the same object was passed: the first
// holds the solid default, the second the dashed pen. Giving back second and then first leads to
// the default.
TEST(CdcSelection, SelectingTheSameObjectTwiceAndRestoringBothReturnsToTheStart) {
  CDC dc;
  CPen pen;
  pen.Create(PEN_STYLE_DASHED, 0xFF0000FF, 4);
  CPen* first = dc.SelectPen(&pen);
  CPen* second = dc.SelectPen(&pen);
  EXPECT_EQ(second->Style(), PEN_STYLE_DASHED);  // holds what the first selection set
  dc.SelectPen(second);
  dc.SelectPen(first);
  EXPECT_EQ(dc.Pen().Style(), PEN_STYLE_SOLID);
  EXPECT_EQ(dc.Pen().Width(), 1.0);
}

// Since nothing was replaced, a null selection also returns null, and there is no temporary to
// give back.
TEST(CdcSelection, NullSelectsNothing) {
  CDC dc;
  EXPECT_EQ(dc.SelectPen(nullptr), nullptr);
  EXPECT_EQ(dc.SelectBrush(nullptr), nullptr);
  EXPECT_EQ(dc.SelectFont(nullptr), nullptr);
  EXPECT_EQ(dc.Pen().Style(), PEN_STYLE_SOLID);
  EXPECT_EQ(ColorToPacked(dc.Brush().Color()), 0xFFFFFFFFu);
}

// The font in a record is reached through attributes shared with the context, so a later selection
// shows in older records. The angle and the colours are the record's own values and stay as they
// were when it was taken.
TEST(CdcSelection, RecordTakenBeforeAFontSelectionSharesTheFontButKeepsItsAngleAndColours) {
  CDC dc;
  tagHDC before;
  dc.GetAttributes(before);
  before.SetBkColor(0xFF0000FF);
  CFont font;
  font.Create("Menlo", 24, 90);
  CFont* old = dc.SelectFont(&font);
  EXPECT_EQ(before.attributes->font->size, 24.0);
  EXPECT_EQ(before.angle, 0.0);
  EXPECT_EQ(ColorToPacked(before.bkColor), 0xFF0000FFu);
  tagHDC after;
  dc.GetAttributes(after);
  EXPECT_EQ(after.angle, 90.0);
  // Setting the background on the earlier record did not reach the context, so a new record still
  // has the default black.
  EXPECT_EQ(ColorToPacked(after.bkColor), 0xFF000000u);
  dc.SelectFont(old);
}

// LineTo adds to the path begun by MoveTo and strokes all of it again, not just the new segment.
TEST(CdcPaths, LineToStrokesTheWholePathWithTheCurrentPen) {
  CDC dc;
  CPen red, blue;
  red.Create(PEN_STYLE_SOLID, 0xFF0000FF, 2);
  blue.Create(PEN_STYLE_SOLID, 0xFFFF0000, 2);
  ImageSurface s = WhiteSurface(40, 40);
  s.Draw([&] {
    CPen* old = dc.SelectPen(&red);
    dc.MoveTo(5, 5);
    dc.LineTo(30, 5);
    CPen* wasRed = dc.SelectPen(&blue);
    // The path is now (5,5), (30,5), (30,30), and the blue stroke covers the red one on its first
    // segment.
    dc.LineTo(30, 30);
    dc.SelectPen(wasRed);
    dc.SelectPen(old);
  });
  // The first segment was stroked again in blue; a width-2 line on y = 5 covers rows 4 and 5.
  EXPECT_TRUE(Near(s.PixelAt(15, 4), 0, 0, 255)) << int(s.PixelAt(15, 4).red);
  EXPECT_TRUE(Near(s.PixelAt(15, 5), 0, 0, 255));
  EXPECT_TRUE(Near(s.PixelAt(30, 20), 0, 0, 255));
}

// onX is a column that must be inked in every style, while offX lies in a gap of the dashed or
// dotted line. The unknown style 999 has to draw like a solid pen.
TEST(CdcPaths, PenStylesDashOnlyPathStrokes) {
  struct Case {
    int style;
    int onX, offX;
  } cases[] = {{PEN_STYLE_SOLID, 7, 22}, {PEN_STYLE_DASHED, 7, 22}, {PEN_STYLE_DOTTED, 2, 7}, {999, 7, 22}};
  for (const Case& c : cases) {
    CDC dc;
    CPen pen;
    pen.Create(c.style, 0xFF000000, 2);
    ImageSurface s = WhiteSurface(100, 60);
    s.Draw([&] {
      CPen* old = dc.SelectPen(&pen);
      dc.MoveTo(0, 10);
      dc.LineTo(100, 10);
      dc.SetNoFill(true);
      dc.Rectangle(10, 30, 90, 50);  // rectangles always stroke solid
      dc.SelectPen(old);
    });
    const bool dashed = c.style == PEN_STYLE_DASHED || c.style == PEN_STYLE_DOTTED;
    EXPECT_TRUE(Near(s.PixelAt(c.onX, 9), 0, 0, 0)) << c.style;
    EXPECT_EQ(IsWhite(s.PixelAt(c.offX, 9)), dashed) << c.style;
    // The rectangle starts at x = 10, so the probes move by 10 to keep their distance from the
    // start of the edge. A dashed outline would show a gap at offX + 10. Width 2 on y = 30 covers
    // rows 29 and 30.
    EXPECT_TRUE(Near(s.PixelAt(c.offX + 10, 29), 0, 0, 0)) << c.style;
    EXPECT_TRUE(Near(s.PixelAt(c.onX + 10, 30), 0, 0, 0)) << c.style;
  }
}

TEST(CdcPaths, StrokePathDrawsEverySubPathOnceAndKeepsThePath) {
  CDC dc;
  ImageSurface s = WhiteSurface(40, 40);
  s.Draw([&] {
    dc.ClearPath();
    dc.PathMoveTo(0, 10);
    dc.PathLineTo(40, 10);
    dc.PathMoveTo(0, 30);
    dc.PathLineTo(40, 30);
  });
  EXPECT_TRUE(IsWhite(s.PixelAt(20, 9)));  // path lines draw nothing
  // The path was built in an earlier Draw and must still be held when this second one strokes it.
  s.Draw([&] { dc.StrokePath(); });
  EXPECT_FALSE(IsWhite(s.PixelAt(20, 9)));
  EXPECT_FALSE(IsWhite(s.PixelAt(20, 29)));
  EXPECT_TRUE(IsWhite(s.PixelAt(20, 20)));  // no line joins the two sub-paths
}

TEST(CdcShapes, RectangleFillsWithTheBrushUnlessNoFill) {
  CDC dc;
  CBrush red;
  red.CreateSolid(0xFF0000FF);
  CBrush hollow;
  hollow.CreateHollow();
  ImageSurface s = WhiteSurface(60, 30);
  s.Draw([&] {
    CBrush* old = dc.SelectBrush(&red);
    dc.Rectangle(2, 2, 18, 18);
    dc.SetNoFill(true);
    dc.Rectangle(22, 2, 38, 18);
    // The flag stays set until it is cleared, so it is cleared here to let the hollow brush alone
    // account for the empty third rectangle.
    dc.SetNoFill(false);
    CBrush* wasRed = dc.SelectBrush(&hollow);
    dc.Rectangle(42, 2, 58, 18);
    dc.SelectBrush(wasRed);
    dc.SelectBrush(old);
  });
  EXPECT_TRUE(Near(s.PixelAt(10, 10), 255, 0, 0));
  EXPECT_TRUE(IsWhite(s.PixelAt(30, 10)));
  EXPECT_TRUE(IsWhite(s.PixelAt(50, 10)));
  EXPECT_FALSE(IsWhite(s.PixelAt(30, 2)));  // outlines are still drawn
  EXPECT_FALSE(IsWhite(s.PixelAt(50, 2)));
}

// The circle has its centre at (25, 25) and radius 20. Pixel (7, 7) is about 24.7 away from the
// centre, beyond even the outer half of the outline.
TEST(CdcShapes, EllipseIsInscribedInItsRectangle) {
  CDC dc;
  CBrush blue;
  blue.CreateSolid(0xFFFF0000);
  ImageSurface s = WhiteSurface(50, 50);
  s.Draw([&] {
    CBrush* old = dc.SelectBrush(&blue);
    dc.Ellipse(5, 5, 45, 45);
    dc.SelectBrush(old);
  });
  EXPECT_TRUE(Near(s.PixelAt(25, 25), 0, 0, 255));
  EXPECT_TRUE(IsWhite(s.PixelAt(7, 7)));  // corner of the rectangle, outside the circle
  EXPECT_FALSE(IsWhite(s.PixelAt(25, 5)));  // touches the top edge
  EXPECT_TRUE(IsWhite(s.PixelAt(25, 2)));
}

TEST(CdcShapes, SetPixelMarksTheSquareBeforeThePoint) {
  CDC dc;
  ImageSurface s = WhiteSurface(10, 10);
  s.Draw([&] { dc.SetPixel(5, 5, 0xFF00FF00); });
  EXPECT_TRUE(Near(s.PixelAt(4, 4), 0, 255, 0));
  EXPECT_TRUE(IsWhite(s.PixelAt(6, 6)));
  EXPECT_TRUE(IsWhite(s.PixelAt(2, 2)));
}

TEST(CdcExplicitContext, PiecesAreStrokedSolidWithThePenInForceWhenStroked) {
  CDC dc;
  ImageSurface s = WhiteSurface(40, 40);
  CairoContextPtr cr(cairo_create(s.Handle()));
  CPen red, blue;
  red.Create(PEN_STYLE_DASHED, 0xFF0000FF, 2);  // explicit-context strokes are always solid
  blue.Create(PEN_STYLE_SOLID, 0xFFFF0000, 2);
  CPen* old = dc.SelectPen(&red);
  dc.MoveToCG(cr.get(), 0, 10);
  dc.LineToCG(cr.get(), 40, 10);
  // This strokes the first piece while red is still selected. The second piece is left pending on
  // purpose and gets its colour from the later pen.
  dc.StrokeCGPath(cr.get());
  dc.MoveToCG(cr.get(), 0, 30);
  dc.LineToCG(cr.get(), 40, 30);
  CPen* wasRed = dc.SelectPen(&blue);
  dc.MoveToCG(cr.get(), 0, 0);  // strokes the pending piece with the pen now selected
  dc.SelectPen(wasRed);
  dc.SelectPen(old);
  // This context was created by hand, outside Draw, and is released before the pixels are read.
  cr.reset();
  // Column 22 lies in a gap of a dashed width-2 line starting at x = 0, as the pen style cases
  // show, so ink here proves a solid stroke.
  EXPECT_TRUE(Near(s.PixelAt(22, 9), 255, 0, 0));
  EXPECT_TRUE(Near(s.PixelAt(22, 29), 0, 0, 255));
}

TEST(CdcNoContext, DrawingWithoutACurrentContextDoesNothing) {
  ASSERT_EQ(CurrentDrawContext(), nullptr);
  CDC dc;
  // The surface was current once: its context must not linger for the calls made after it.
  ImageSurface s = WhiteSurface(20, 20);
  // SetPixel marks the square before its point, so (20, 20) still lands inside the 20 × 20
  // surface, in its last corner and away from the area checked for the later calls.
  s.Draw([&] { dc.SetPixel(20, 20, 0xFF0000FF); });
  ASSERT_EQ(CurrentDrawContext(), nullptr);
  dc.Rectangle(0, 0, 10, 10);
  dc.MoveTo(0, 0);
  dc.LineTo(5, 5);
  dc.SetPixel(1, 1, 0xFF0000FF);
  EXPECT_FALSE(FindInk(s, 15, 15, 20, 20).Empty()) << "the pixel set while the surface was current";
  EXPECT_TRUE(FindInk(s, 0, 0, 15, 15).Empty());
}
