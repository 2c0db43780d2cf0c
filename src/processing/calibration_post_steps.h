// The steps after a calibration, each over every loaded image and each stopping before the next
// image once an abort is requested: background equalisation, hot-pixel repair, row and column
// repair, and inversion.
#pragma once

#include <cstdint>
#include <vector>

class CalibrationHost;
class CImgData;

// Scales every image's background median to the upper middle of all of them.
void NormaliseImages(CalibrationHost& host);
// Repairs the hot pixels found in the median of all images in every image.
void FixHotPixels(CalibrationHost& host);
// Runs the line fixer with the stored settings over every image.
void FixRowsColumns(CalibrationHost& host);
// v becomes 65535 - v in every image.
void InvertImages(CalibrationHost& host);

// The element at position n / 2 of the sorted medians (the upper middle for an even count); 0 for
// none.
double NormaliseTarget(std::vector<double> medians);
// Gives the reference image the calibration's detection levels.
void SetCalibrationThresholds(CImgData& reference);
