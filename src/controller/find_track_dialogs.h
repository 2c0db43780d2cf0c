// The two find-track dialogs run modally for a review window: the record the user confirmed.
#pragma once

#include "review/settings_find_track.h"

// "WndFindTrackXY" and "WndFindTrackRADEC"; false on Cancel or when the window is missing.
bool AskFindTrackXY(SETTINGS_FIND_TRACK_XY* settings);
bool AskFindTrackRADEC(SETTINGS_FIND_TRACK_RADEC* settings);
