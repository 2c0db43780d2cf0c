// Handing observations to the local orbit program: its observation file "zobs.txt" in a folder.
#pragma once

#include <optional>
#include <string>

// "submit_findorb.txt" in the application-data folder, where an orbit fit's observations are saved.
std::string GetSubmitFindOrbPath();

// Copies the source (by default GetSubmitFindOrbPath) over "zobs.txt" in the folder; false when the
// copy fails.
bool CopyObservationsToFindOrb(const std::string& folder, const std::optional<std::string>& source = std::nullopt);
