// The no-track line of an unattended run.
#include "automation/no_track_notice.h"

#include <cstdio>

// Builds a one-line message from the motion coverage and the run's settings: a fixed sentence when
// no motion was searched, otherwise the covered speeds followed by the setting that bounds them.
std::string NoTrackNotice(const MotionCoverage& coverage, const AUTO_RUN_SETTINGS& settings) {
  if (!coverage.any) return "No tracks identified: the motion grid searched no motion";
  char bound[160];
  // Only the limit in force is named, so the reader is pointed to the setting that would widen the
  // search.
  if (settings.limitSpeed != 0) {
    std::snprintf(bound, sizeof bound, "LIMIT_SPEED with SPEED_START = %.2f and SPEED_STOP = %.2f arcsec/min bounds them",
                  settings.speedStart, settings.speedStop);
  } else {
    std::snprintf(bound, sizeof bound, "MAX_OBJECT_STREAK = %.2f pixels per exposure bounds the fastest",
                  settings.maxObjectStreak);
  }
  char text[320];
  std::snprintf(text, sizeof text,
                "No tracks identified: the search covered %.2f to %.2f arcsec/min (every direction up to %.2f); a mover "
                "outside these speeds is not searched; %s",
                coverage.speedMin, coverage.speedMax, coverage.allDirectionsMax, bound);
  return text;
}
