// What the raw decoder reads about the camera and the exposure, the optics derived from it,
// and the short report it prints.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "rawdecoder/sensor_format.h"

namespace rawdecoder {

struct CameraMetadata {
  int rawWidth = 0, rawHeight = 0;  // the whole sensor area LibRaw read
  int width = 0, height = 0;        // the visible image
  std::string make, model;
  unsigned cameraFormat = 0;        // maker-note sensor-format code
  float isoSpeed = 0, shutter = 0, aperture = 0, focalLength = 0;  // shutter s, focal length mm
  int64_t timestamp = 0;            // seconds since 1970
};

struct CameraOptics {
  SensorFormat sensor;
  double pixelWidthUm = 0, pixelHeightUm = 0;
  double plateScale = 0;  // arcseconds per pixel
  double fRatio = 0;
};

// Sensor from the format code, pixel size from the raw dimensions, plate scale and f-ratio.
// A focal length or aperture of 0 gives an infinite or undefined value, as arithmetic does.
CameraOptics ComputeOptics(const CameraMetadata& meta);

// "%i-%02i-%02iT%02i:%02i:%02i" of the UTC calendar time.
std::string FormatDateObs(int64_t timestamp);

// The metadata report, one line per value.
void PrintReport(std::FILE* out, const std::string& path, const CameraMetadata& meta, const CameraOptics& optics);

}  // namespace rawdecoder
