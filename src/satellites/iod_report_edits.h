// Edits of an IOD report's text: the report settings' overrides written into the fields of every
// IOD line, and simulated time or position errors added to the IOD lines. Plain functions, any
// thread.
#pragma once

#include <string>
#include <string_view>

struct SETTINGS_REPORT_IOD;

// The errors AddNoiseToIODText adds; values as the Simulation menu passes them.
enum class IODNoiseKind : int { kTimeSeconds = 100, kPositionArcsec = 101 };

// width characters of text; from its first NUL, CR or LF on, blanks.
std::string CopyFieldPadded(std::string_view text, size_t width);
// Columns 1-5 of an IOD line (fewer when the line is shorter).
std::string GetIODObjectNumber(std::string_view line);
// line may end in its line end, which stays. A line shorter than 64 characters (line end counted),
// a station line or the station block's heading, a "#" comment and a TLE line are left alone;
// otherwise each override flag of the settings that is set writes its field: object number
// (columns 1-5), designation (7-15), station (17-20), status (22), time uncertainty (42-43),
// position uncertainty (63-64) and optical code (66).
void ApplySettingsToIODLine(const SETTINGS_REPORT_IOD& settings, std::string& line);
// ApplySettingsToIODLine over every line of text; line ends and other lines stay as they are.
std::string RewriteIODTextWithSettings(const SETTINGS_REPORT_IOD& settings, std::string_view text);
// Each accepted IOD line of text gets its time moved by amount seconds (kTimeSeconds) or both
// angles by amount arcseconds with the sign alternating from line to line, +amount first
// (kPositionArcsec); time and angle columns are rewritten in the line's own angle format. Other
// lines are copied. Every output line ends in a line feed alone.
std::string AddNoiseToIODText(IODNoiseKind kind, double amount, std::string_view text);
