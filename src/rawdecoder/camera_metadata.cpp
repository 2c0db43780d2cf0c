/*
 * Derives pixel size, plate scale and f-ratio from the camera's metadata and prints them with the
 * exposure data as a text report. ComputeOptics runs first, since PrintReport takes its result;
 * the date text is formatted separately from the timestamp.
 */
#include "rawdecoder/camera_metadata.h"

#include <time.h>

namespace rawdecoder {

CameraOptics ComputeOptics(const CameraMetadata& meta) {
  CameraOptics o;
  o.sensor = LookupSensorFormat(meta.cameraFormat);
  // The sensor width is spread over the raw width, not the visible one: 36 mm over 6000 columns
  // gives 6 um.
  o.pixelWidthUm = o.sensor.widthMm / meta.rawWidth * 1000.0;
  o.pixelHeightUm = o.sensor.heightMm / meta.rawHeight * 1000.0;
  // 206.265 is the arcseconds in a radian divided by 1000, which absorbs the um to mm step. Pixels
  // of 4 um at 500 mm give 4 / 500 * 206.265, about 1.65 arcseconds.
  o.plateScale = o.pixelWidthUm / static_cast<double>(meta.focalLength) * 206.265;
  o.fRatio = static_cast<double>(meta.focalLength) / static_cast<double>(meta.aperture);
  return o;
}

std::string FormatDateObs(int64_t timestamp) {
  const time_t t = static_cast<time_t>(timestamp);
  struct tm utc {};
  // The conversion fails when the year does not fit the calendar structure; the text is then
  // 1970-01-01T00:00:00.
  if (!gmtime_r(&t, &utc)) {
    const time_t epoch = 0;
    gmtime_r(&epoch, &utc);
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%i-%02i-%02iT%02i:%02i:%02i", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return buf;
}

void PrintReport(std::FILE* out, const std::string& path, const CameraMetadata& meta, const CameraOptics& optics) {
  std::fprintf(out, "Filename=[%s]\n", path.c_str());
  std::fprintf(out, "Raw size: %d x %d\n", meta.rawWidth, meta.rawHeight);
  std::fprintf(out, "Image size: %d x %d\n", meta.width, meta.height);
  std::fprintf(out, "Make: %s\n", meta.make.c_str());
  std::fprintf(out, "Model: %s\n", meta.model.c_str());
  std::fprintf(out, "Format: %s\n", optics.sensor.name);
  std::fprintf(out, "Sensor size: %.2f x %.2f\n", optics.sensor.widthMm, optics.sensor.heightMm);
  std::fprintf(out, "Pixel size: %.2f x %.2f\n", optics.pixelWidthUm, optics.pixelHeightUm);
  std::fprintf(out, "FocalLen: %0.2fmm\n", static_cast<double>(meta.focalLength));
  std::fprintf(out, "Aperture: %f\n", static_cast<double>(meta.aperture));
  std::fprintf(out, "fRatio: f/%f\n", optics.fRatio);
  std::fprintf(out, "Plate Scale: %.2f\n", optics.plateScale);
  std::fprintf(out, "timestamp=%lli\n", static_cast<long long>(meta.timestamp));
  std::fprintf(out, "DATE-OBS: %s\n", FormatDateObs(meta.timestamp).c_str());
  std::fprintf(out, "shutter=%f\n", static_cast<double>(meta.shutter));
  std::fprintf(out, "iso_speed=%f\n", static_cast<double>(meta.isoSpeed));
}

}  // namespace rawdecoder
