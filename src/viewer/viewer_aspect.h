// The image viewer window's aspect rule: the picture area stays square and at least 100 points on
// a side. Pure arithmetic on the window's frame, so the window and the tests share it.
#pragma once

struct VIEWER_FRAME_SIZE {
  int width;
  int height;
};

// frameWidth x frameHeight: the window's outer size; extraWidth and extraHeight: what the window
// holds beside and above or below the picture (title bar, menu bar, sliders and controls). When
// the picture's width differs from its height, the width follows the height (at least 100), and a
// picture lower than 100 grows the frame to a 100-point picture. Returns the frame to set, equal to
// the input when nothing changes.
VIEWER_FRAME_SIZE EnforceViewerAspect(int frameWidth, int frameHeight, int extraWidth, int extraHeight);
