// The VizieR servers a star-catalogue query can go to: nine mirrors in a fixed order, mirror 0
// the default. Every mirror is reached over HTTPS; $NORVEX_VIZIER_HOST (a host, optionally with
// ":port") replaces all of them, for a private mirror or a test server.
#pragma once

#include <string>

constexpr int kVizierMirrorCount = 9;
// The path of the tab-separated-values endpoint on every mirror.
constexpr const char* kVizierQueryPath = "/viz-bin/asu-tsv";

int GetVizierMirrorCount();
// The host of mirror `index`; "Unknown" for any index outside 0 ... 8.
std::string GetVizierMirrorName(int index);
