// The merge settings record.
#include "processing/settings_merge_images.h"

#include <cstring>

void InitMergeImagesSettings(SETTINGS_MERGE_IMAGES* s) {
  // Also clears the 16,444 reserved bytes, which are stored with the record.
  std::memset(s, 0, sizeof(*s));
  s->maxDeltaTime = 2.0;
  s->cmdLineOption = 4;
}
