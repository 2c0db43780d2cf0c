// The comet observation's fields that host.get_cobs_defaults offers a plug-in.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CAppCore;

// Main thread: the fields after obs_type and submit_mode, in order, from the comet photometry
// window's measurement, the ICQ settings, the active observatory profile and the first image;
// false while the comet photometry window is not open.
bool CollectCobsDefaults(CAppCore& core, std::vector<std::pair<std::string, std::string>>* fields);
