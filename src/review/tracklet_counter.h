// The process-wide counter of automatic tracklet names ("TR%04i"): it starts at a random value
// below 10000, drawn once from its own generator, and counts up for the life of the process.
#pragma once

#include <string>

// The next tracklet name; any thread.
std::string NextTrackletName();
