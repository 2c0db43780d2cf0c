// Switching one tagged value of a text file in place (the plug-in manager's enabled flag).
#pragma once

#include <string>

// Replaces the text between the first startMarker and the next endMarker (both without regard to
// case) by text; false, leaving the file unchanged, when it cannot be read or written or a marker
// is missing.
bool ReplaceBetweenMarkers(const std::string& path, const std::string& startMarker, const std::string& endMarker,
                           const std::string& text);
