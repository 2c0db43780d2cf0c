// The sky-survey cut-out as the image viewer draws it over the first image: pixels, display
// levels, registration and the overlay mode.
#pragma once

#include <cstdint>

// Overlay modes: 100 none, 101 difference (image red, cut-out green), 102 to 120 an opacity blend
// (103 to 111 blink, 112 to 120 fade the opacity).
constexpr int kSurveyModeDisable = 100;
constexpr int kSurveyModeDifference = 101;
constexpr int kSurveyModeTransparent = 102;
constexpr int kSurveyModeFirstBlink = 103;
constexpr int kSurveyModeLastBlink = 111;
constexpr int kSurveyModeFirstFade = 112;
constexpr int kSurveyModeLastFade = 120;

struct SURVEY_OVERLAY {
  const uint16_t* pixels = nullptr;  // null: no cut-out
  int width = 0, height = 0;
  double mean = 0, sigma = 0;  // background of the cut-out, for its display levels
  // One sky position in the first image (x0, y0) and in the cut-out (x1, y1), FITS pixels.
  double imageX = 0, imageY = 0;
  double surveyX = 0, surveyY = 0;
  double shiftX = 0, shiftY = 0;  // user shift, image pixels
  double scale = 1;               // cut-out pixels per image pixel
  double rotation = 0;            // radians
  bool mirrored = false;          // the two plate solutions differ in parity
  int mode = kSurveyModeDisable;
  double transparency = 0;  // percent: 100 shows only the image
};
