// How an alignment moved a frame onto the reference's pixel grid, as the aligned frame's header
// keeps it: a point fixed on the frame's detector at P lies, in the aligned frame, at
// c + (dx, dy) + R(rotation) (P - c), c being the frame's centre (width / 2, height / 2 in whole
// pixels) and R the turn by `rotation` degrees in pixel axes (y down). Frames taken while the
// telescope tracked the stars and never aligned carry none.
#pragma once

#include <functional>

class CFITSHeader;

// Header keywords of the alignment: the shift at the centre (pixels) and the turn (degrees).
inline constexpr const char* kAlignShiftXKeyword = "T_ALIGNX";
inline constexpr const char* kAlignShiftYKeyword = "T_ALIGNY";
inline constexpr const char* kAlignRotationKeyword = "T_ALIGNR";

struct FrameAlignment {
  bool known = false;  // the frame's header says how it was aligned
  double dx = 0, dy = 0;
  double rotation = 0;  // degrees
};

// The alignment a header records; known false when any of its keywords is missing.
FrameAlignment ReadFrameAlignment(const CFITSHeader& header);
// Writes the three keywords (replacing earlier ones).
void WriteFrameAlignment(CFITSHeader& header, const FrameAlignment& alignment);
// Pixels from the centre to the second point that gives an alignment's turn.
inline constexpr double kAlignmentSidePixels = 100;
// The alignment that takes the detector points (cx, cy), (cx + 100, cy) to the given aligned
// positions, c being the centre of a width x height frame: its shift and turn.
FrameAlignment FrameAlignmentFromPoints(int width, int height, double centreX, double centreY, double sideX,
                                        double sideY);

// Where a point of the frame's detector lies in the aligned frame, and back.
void DetectorToAligned(const FrameAlignment& a, int width, int height, double px, double py, double* qx, double* qy);
void AlignedToDetector(const FrameAlignment& a, int width, int height, double qx, double qy, double* px, double* py);

// Where an alignment moves a point of its input frame (array pixels: the first pixel's centre at
// 0, 0) in its output.
using AlignmentMap = std::function<void(double px, double py, double* qx, double* qy)>;
// Records in the header the alignment that `map` made of a width x height frame, after the one the
// header records already (a frame aligned twice keeps the whole way from its detector).
void RecordFrameAlignment(CFITSHeader& header, int width, int height, const AlignmentMap& map);
