// The local orbit program's diagnostic.
#include "orbits/find_orb_diagnostic.h"

#include <cstring>

#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/path_utils.h"
#include "core/service_hosts.h"
#include "orbits/local_find_orb.h"

namespace {

// Identifiers 171 to 174 are older versions, shown as the identifier minus 170.
constexpr int32_t kFindOrbOldestId = 171;
constexpr int32_t kFindOrbIdToVersion = 170;

// A null output is dropped here, so the code below can report without checking for one.
void AddDiagnosticLine(FindOrbTestOutput* output, const std::string& line) {
  if (output != nullptr) output->AddOutputLine(line);
}

// The lines that judge the identifier the program answered with.
void ReportFindOrbIdentifier(FindOrbTestOutput* output, int32_t id) {
  const int32_t supportedVersion = kFindOrbSupportedId - kFindOrbIdToVersion;
  // The order of the tests matters: equal, then newer, then the older range from 171 up. For
  // instance, 172 is reported as version 2, too old. Whatever is lower, such as 0 or a negative
  // number, is not taken for a version at all, hence the hint about the path.
  if (id == kFindOrbSupportedId) {
    AddDiagnosticLine(output, FormatText("[ OK ] Version [%i] is a supported version.", supportedVersion));
  } else if (id > kFindOrbSupportedId) {
    AddDiagnosticLine(output,
                      FormatText("[FAIL] Version [%i] exceeds maximum allowed version [%i]", id, kFindOrbSupportedId));
  } else if (id >= kFindOrbOldestId) {
    AddDiagnosticLine(output, FormatText("[FAIL] Version [%i] is less than minimum required version [%i]",
                                         id - kFindOrbIdToVersion, supportedVersion));
    AddDiagnosticLine(output, std::string("[INFO] Download latest Find_Orb (modified) from ") + kProductWebSite);
  } else {
    AddDiagnosticLine(output, FormatText("[FAIL] Unrecognized identifier, [%i]", id));
    AddDiagnosticLine(output, "[INFO] Please verify the correct path to the modified Find_Orb executable.");
  }
}

}  // namespace

// The early returns leave *found and *identifier untouched, so the caller must set them
// beforehand.
void TestLocalFindOrb(FindOrbTestOutput* output, const SETTINGS_FIND_ORB& settings, bool* found,
                      int32_t* identifier) {
  if (settings.mode == kFindOrbModeOnline) return;
  // The path sits in a fixed array that may be filled to its end without a terminator, so the
  // length is bounded by the array size.
  const std::string path(settings.path, strnlen(settings.path, sizeof settings.path));
  // Comes before the existence check, so that an empty path gets the request for a full path and
  // not the message that it does not exist.
  if (path.size() <= 4) {
    AddDiagnosticLine(output, "[FAIL] Please specify full path to the modified Find_Orb executable.");
    return;
  }
  if (!FileExists(path)) {
    AddDiagnosticLine(output, "[FAIL] The specified path does not exist.");
    return;
  }
  // Set before the launch: it tells that the file exists, not that it answered with a supported
  // identifier.
  if (found != nullptr) *found = true;
  const int32_t id = LaunchLocalFindOrb(path, GetPathDirectory(path), kFindOrbKindIdentify, 0, 1, 0);
  if (identifier != nullptr) *identifier = id;
  AddDiagnosticLine(output, FormatText("[INFO] Returned identifier=[%i], num tries=[%i]", id, 1));
  ReportFindOrbIdentifier(output, id);
}
