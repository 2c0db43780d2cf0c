// The line an unattended run gives when its search found no track: the speeds the motion grid
// searched and the setting that bounds them, since a mover outside them cannot be found.
#pragma once

#include <string>

#include "automation/auto_run_settings.h"
#include "tracking/motion_rate_grid.h"

std::string NoTrackNotice(const MotionCoverage& coverage, const AUTO_RUN_SETTINGS& settings);
