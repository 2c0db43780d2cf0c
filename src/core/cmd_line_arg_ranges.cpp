// Range checks of the processing modes' numeric arguments.
#include "core/cmd_line_arg_ranges.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/command_line_args.h"

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

struct ArgRange {
  int mode;
  int index;     // argument position (argument 0 is the program)
  int countIs;   // only with this argument count; 0: any
  const char* name;
  bool whole;    // a whole number, else any finite number
  double min, max;
};

// Flags and spare values take any whole number (0 is off); the sizes, crops and factors take the
// resize step's limits, the merge its window's least gap.
constexpr ArgRange kRanges[] = {
    // A worker node's log folder is "node_%05i" of its index; a device index below 0 is the
    // processor.
    {2, 2, 0, "NODE_INDEX", true, 0, 99999},
    {2, 3, 0, "PORT", true, 1, 65535},
    {2, 4, 0, "DEVICE_INDEX", true, -kNone, kNone},
    // The two switches of the calibration are off (0) or on (1).
    {7, 2, 0, "PROCESSOR_ONLY", true, -kNone, kNone},
    {7, 5, 0, "NORMALISE", true, 0, 1},
    {7, 6, 0, "FIX_HOT_PIXELS", true, 0, 1},
    {8, 2, 0, "PROCESSOR_ONLY", true, -kNone, kNone},
    {8, 3, 0, "WIDTH", true, 0, 99999},
    {8, 4, 0, "HEIGHT", true, 0, 99999},
    {8, 5, 0, "CROP_TOP", true, 0, 90000},
    {8, 6, 0, "CROP_RIGHT", true, 0, 90000},
    {8, 7, 0, "CROP_BOTTOM", true, 0, 90000},
    {8, 8, 0, "CROP_LEFT", true, 0, 90000},
    {8, 9, 0, "BIN", true, 1, 4},
    {8, 10, 0, "H_DIVISIONS", true, 1, 4},
    {8, 11, 0, "V_DIVISIONS", true, 1, 4},
    {9, 2, 0, "PROCESSOR_ONLY", true, -kNone, kNone},
    {9, 3, 0, "SPARE", true, -kNone, kNone},
    // The alignment refuses an interpolation code it lacks itself, and takes every match mode but
    // 0 as by plate solution.
    {9, 4, 0, "INTERPOLATION", true, -kNone, kNone},
    {9, 5, 0, "MATCH_MODE", true, -kNone, kNone},
    {9, 6, 0, "DISTORTION", true, -kNone, kNone},
    {9, 7, 10, "REFERENCE", true, 0, kNone},
    // The merge stores its option without reading it; 4 is its default, 0 to 4 the values taken.
    {10, 2, 0, "OPTION", true, 0, 4},
    {10, 3, 0, "MAX_DELTA_SECONDS", false, 0.01, kNone},
    // The debayer's pop-ups: pattern Auto and eight layouts, three outputs, three methods.
    {12, 2, 0, "PROCESSOR_ONLY", true, -kNone, kNone},
    {12, 3, 0, "PATTERN", true, 0, 8},
    {12, 4, 0, "OUTPUT", true, 0, 2},
    {12, 5, 0, "MODE", true, 0, 2},
};

bool ReadWhole(const std::string& text, double* value) {
  if (!IsWholeInteger(text)) return false;
  *value = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

bool ReadFinite(const std::string& text, double* value) {
  if (text.empty() || text.front() == ' ' || text.front() == '\t') return false;
  char* end = nullptr;
  errno = 0;
  *value = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && errno != ERANGE && std::isfinite(*value);
}

std::string Shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string RangeText(const ArgRange& r) {
  const std::string kind = r.whole ? "a whole number" : "a number";
  if (r.min == -kNone && r.max == kNone) return kind;
  if (r.max == kNone) return kind + " of at least " + Shown(r.min);
  return kind + " from " + Shown(r.min) + " to " + Shown(r.max);
}

}  // namespace

std::string CmdLineArgumentProblem(int mode, const std::vector<std::string>& args) {
  for (const ArgRange& r : kRanges) {
    if (r.mode != mode || (r.countIs != 0 && static_cast<int>(args.size()) != r.countIs)) continue;
    std::vector<char> buffer(kCmdLineArgSize, 0);
    const std::string text = ReadCmdLineArg(args, r.index, buffer.data()) ? std::string(buffer.data()) : std::string();
    double value = 0;
    const bool read = r.whole ? ReadWhole(text, &value) : ReadFinite(text, &value);
    if (read && value >= r.min && value <= r.max) continue;
    return std::string(r.name) + " (argument " + std::to_string(r.index) + ") is '" + text.substr(0, 64) +
           "'; it must be " + RangeText(r);
  }
  return {};
}
