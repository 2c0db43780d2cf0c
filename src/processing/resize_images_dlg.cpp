// Loading and saving the resize settings with the overrides of an unattended run.
#include "processing/resize_images_dlg.h"

#include "core/settings_file.h"

namespace {

void OverrideHalfCrop(const ResizeOverrideSource& source, const char* key, int32_t* first, int32_t* second) {
  int value = 0;
  if (!source.GetOverrideInt(key, value, 0)) return;
  *first = *second = static_cast<int32_t>(value * 0.5);
}

void OverrideResizeInt(const ResizeOverrideSource& source, const char* key, int32_t* member, int offset) {
  int value = *member;
  if (source.GetOverrideInt(key, value, offset)) *member = value;
}

}  // namespace

bool CResizeImagesDlg::LoadSettings(const ResizeOverrideSource* overrides, SETTINGS_RESIZE* settings) {
  const bool read = ReadResizeSettingsFile(SettingsReadPath(kResizeSettingsFile).c_str(), settings);
  if (overrides) ApplyOverrides(*overrides, settings);
  return read;
}

void CResizeImagesDlg::ApplyOverrides(const ResizeOverrideSource& source, SETTINGS_RESIZE* s) {
  OverrideResizeInt(source, "RESIZE_DESIRED_WIDTH", &s->desiredWidth, 0);
  OverrideResizeInt(source, "RESIZE_DESIRED_HEIGHT", &s->desiredHeight, 0);
  OverrideHalfCrop(source, "RESIZE_CROP_HORIZONTAL", &s->cropLeft, &s->cropRight);
  OverrideHalfCrop(source, "RESIZE_CROP_VERTICAL", &s->cropTop, &s->cropBottom);
  OverrideResizeInt(source, "RESIZE_BIN_FACTOR", &s->binning, -1);
  OverrideResizeInt(source, "RESIZE_DIV_HORIZONTAL", &s->horzDivisions, -1);
  OverrideResizeInt(source, "RESIZE_DIV_VERTICAL", &s->vertDivisions, -1);
  bool percent = s->unitPercent;
  if (source.GetOverrideBool("RESIZE_UNIT_PCT", percent)) s->unitPercent = percent;
  OverrideResizeInt(source, "RESIZE_CROP_TOP", &s->cropTop, 0);
  OverrideResizeInt(source, "RESIZE_CROP_RIGHT", &s->cropRight, 0);
  OverrideResizeInt(source, "RESIZE_CROP_BOTTOM", &s->cropBottom, 0);
  OverrideResizeInt(source, "RESIZE_CROP_LEFT", &s->cropLeft, 0);
}

bool CResizeImagesDlg::SaveSettings(const SETTINGS_RESIZE& settings) {
  return ::SaveSettings(kResizeSettingsFile, kResizeSettingsVersion, settings);
}
