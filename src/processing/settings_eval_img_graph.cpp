// The image-evaluation graph's settings record and its file.
#include "processing/settings_eval_img_graph.h"

#include <cstring>
#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// False selects the common file, so the graph's choices are shared by all observatory profiles.
std::string EvalImgGraphSettingsPath() { return BuildSettingsFilePath(kEvalImgGraphSettingsFile, false); }

}  // namespace

void SetEvalImgGraphDefaults(SETTINGS_EVAL_IMG_GRAPH* s) {
  std::memset(s, 0, sizeof(*s));
  // Zero would mean the rectangle and the fixed scale, so these two are set after the clearing.
  s->symbol = 1;
  s->scale = 3;
}

bool LoadEvalImgGraphSettings(SETTINGS_EVAL_IMG_GRAPH* s) {
  // Must precede the read, which leaves these values standing when it finds no matching record.
  SetEvalImgGraphDefaults(s);
  return ReadSettingsFile(EvalImgGraphSettingsPath(), kEvalImgGraphSettingsVersion, *s);
}

bool SaveEvalImgGraphSettings(const SETTINGS_EVAL_IMG_GRAPH& s) {
  return WriteSettingsFile(EvalImgGraphSettingsPath(), kEvalImgGraphSettingsVersion, s);
}
