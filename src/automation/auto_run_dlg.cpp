// The auto-run logic: settings file, override keys and the override file.
#include "automation/auto_run_dlg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <strings.h>
#include <system_error>

#include "automation/auto_run_log.h"
#include "core/app_data_paths.h"
#include "core/observatory_profiles.h"
#include "core/path_utils.h"
#include "core/command_line_args.h"
#include "core/status_log.h"
#include "platform/machine.h"
#include "reports/obs_list_ades_dlg.h"  // complete types for the members the constructor may destroy
#include "review/track_navigator_dlg.h"
#include "review/verify_track_dlg.h"

namespace {

// One required key and its field, in the order of the template, with the range its value must lie
// in (the limits the settings window sets, else the range the value has a meaning in).
struct RequiredKey {
  enum Kind { kBool, kInt, kDouble } kind;
  const char* name;
  bool AUTO_RUN_SETTINGS::*boolField;
  int32_t AUTO_RUN_SETTINGS::*intField;
  double AUTO_RUN_SETTINGS::*doubleField;
  double min, max;
};

constexpr double kNoLimit = std::numeric_limits<double>::infinity();
// The window offers 2 to 8 search threads; files may ask for more on larger machines, but not for
// more than any machine runs at once.
constexpr double kMaxOverrideThreads = 256;
// Trial speeds in arcseconds a minute: a full turn of the sky a minute is more than anything
// seen from the ground moves.
constexpr double kMaxSpeed = 1296000;
// The search crops this many pixels from each side: less than half the largest frame side.
constexpr double kMaxCropAmount = 32767;

constexpr RequiredKey B(const char* name, bool AUTO_RUN_SETTINGS::*f) {
  return {RequiredKey::kBool, name, f, nullptr, nullptr, -kNoLimit, kNoLimit};
}
constexpr RequiredKey I(const char* name, int32_t AUTO_RUN_SETTINGS::*f, double min = -kNoLimit, double max = kNoLimit) {
  return {RequiredKey::kInt, name, nullptr, f, nullptr, min, max};
}
constexpr RequiredKey D(const char* name, double AUTO_RUN_SETTINGS::*f, double min = -kNoLimit, double max = kNoLimit) {
  return {RequiredKey::kDouble, name, nullptr, nullptr, f, min, max};
}

// The required keys before the two tracker-type keys, and those after them.
const RequiredKey kRequiredHead[] = {
    B("PERFORM_EXPRESS_CALIBRATION", &AUTO_RUN_SETTINGS::performExpress),
    B("RUN_TRACKER", &AUTO_RUN_SETTINGS::runTracker),
};
const RequiredKey kRequiredTail[] = {
    B("CLOSE_ON_FINISH", &AUTO_RUN_SETTINGS::closeOnFinish),
    I("SENSITIVITY_LEVEL", &AUTO_RUN_SETTINGS::sensitivityLevel, 0, 100),
    D("MAX_OBJECT_STREAK", &AUTO_RUN_SETTINGS::maxObjectStreak, 1),
    B("LIMIT_SPEED", &AUTO_RUN_SETTINGS::limitSpeed),
    D("SPEED_START", &AUTO_RUN_SETTINGS::speedStart, 0, kMaxSpeed),
    D("SPEED_STOP", &AUTO_RUN_SETTINGS::speedStop, 0, kMaxSpeed),
    B("LIMIT_PA", &AUTO_RUN_SETTINGS::limitPA),
    D("PA_START", &AUTO_RUN_SETTINGS::paStart, 0, 360),
    D("PA_STOP", &AUTO_RUN_SETTINGS::paStop, 0, 360),
    B("FORCE_GRANULARITY", &AUTO_RUN_SETTINGS::forceGranularity),
    I("GRANULARITY", &AUTO_RUN_SETTINGS::granularity, 0, 100),
    B("CROP_SEARCH", &AUTO_RUN_SETTINGS::cropSearch),
    I("CROP_AMOUNT", &AUTO_RUN_SETTINGS::cropAmount, 0, kMaxCropAmount),
    B("ENABLE_MULTITHREADING", &AUTO_RUN_SETTINGS::enableMultithreading),
    I("NUM_THREADS", &AUTO_RUN_SETTINGS::numThreads, 1, kMaxOverrideThreads),
    I("NUM_TRACKS_TO_VERIFY", &AUTO_RUN_SETTINGS::numTracksToVerify, 1),
    I("MIN_TRACK_CONFIDENCE", &AUTO_RUN_SETTINGS::minTrackConfidence, 0, 4),
    I("IMAGE_CONTRAST_LEVEL", &AUTO_RUN_SETTINGS::imageContrastLevel),
    I("IMAGE_INTENSITY_LEVEL", &AUTO_RUN_SETTINGS::imageIntensityLevel),
};

// The optional keys this run reads as numbers when they give a value, with their ranges.
struct NumericKey {
  const char* name;
  bool integer;
  double min, max;
};
const NumericKey kOptionalNumericKeys[] = {
    // The resize step's limits: its window's for the size and the crops (a horizontal or vertical
    // crop is split between two sides), its own for the factors, which the files give 1-based.
    {"RESIZE_DESIRED_WIDTH", true, 0, 99999},
    {"RESIZE_DESIRED_HEIGHT", true, 0, 99999},
    {"RESIZE_CROP_HORIZONTAL", true, 0, 180000},
    {"RESIZE_CROP_VERTICAL", true, 0, 180000},
    {"RESIZE_CROP_TOP", true, 0, 90000},
    {"RESIZE_CROP_RIGHT", true, 0, 90000},
    {"RESIZE_CROP_BOTTOM", true, 0, 90000},
    {"RESIZE_CROP_LEFT", true, 0, 90000},
    {"RESIZE_BIN_FACTOR", true, 1, 4},
    {"RESIZE_DIV_HORIZONTAL", true, 1, 4},
    {"RESIZE_DIV_VERTICAL", true, 1, 4},
    // The plate solver's choices (0 is Auto for the three pop-ups).
    {"PLTSVR_SCALE_LOWER", false, 0, kNoLimit},
    {"PLTSVR_SCALE_UPPER", false, 0, kNoLimit},
    {"PLTSVR_MODE_EXTRACT", true, 0, 2},
    {"PLTSVR_DOWNSAMPLE", true, 0, 10},
    {"PLTSVR_REF_IMAGE", true, 0, 3},
    {"PLTSVR_EXPECTED_RADIUS_IN_DEG", false, 0, 180},
    // -1: no minimum shift.
    {"TRACKER_MIN_IMAGE_SHIFT_IN_PIXELS", false, -1, kNoLimit},
    // The position (from 1) in the list of observatory profiles, 1000 and above an identifier, 0
    // none.
    {"OBSERVATORY_NUMBER", true, 0, kNoLimit},
    {"OBSERVATORY_ID", true, -kNoLimit, kNoLimit},
    {"OBJ_MATCH_DISTANCE", false, 0, kNoLimit},
    {"OBJ_MATCH_SPEED", false, 0, kNoLimit},
    {"OBJ_MATCH_PA", false, 0, kNoLimit},
};

// The optional keys read as TRUE or FALSE.
const char* const kOptionalBoolKeys[] = {
    "TRACKER_TYPE_SYNTHETIC", "TRACKER_TYPE_FAST", "EXPR_PERFORM_DEBAYER", "EXPR_PERFORM_CALIBRATE",
    "EXPR_PERFORM_RESIZE", "EXPR_PERFORM_PLATE_SOLVE", "EXPR_PERFORM_ALIGN", "EXPR_PERFORM_EVAL_IMAGES",
    "EXPR_PERFORM_INJECT_TEST_TGT", "EXPR_PERFORM_SHUFFLE_IMAGES", "EXPR_PERFORM_DRIZZLE", "RESIZE_UNIT_PCT",
    "PLTSVR_ONLY_REF", "PLTSVR_USE_EXPECTED_RA_DEC", "SVM_USE_PRIMARY_MODEL", "ENABLE_CLUSTER_OPERATION"};

// Optional keys whose default is "CURRENT_VALUE", in template order. EXPR_PERFORM_DRIZZLE and
// RESIZE_UNIT_PCT are asked for by the Express and resize steps and are registered with them.
const char* const kOptionalKeys[] = {
    "EXPR_PERFORM_DEBAYER", "EXPR_PERFORM_CALIBRATE", "EXPR_PERFORM_RESIZE", "EXPR_PERFORM_PLATE_SOLVE",
    "EXPR_PERFORM_ALIGN", "EXPR_PERFORM_EVAL_IMAGES", "EXPR_PERFORM_INJECT_TEST_TGT",
    "EXPR_PERFORM_SHUFFLE_IMAGES", "EXPR_PERFORM_DRIZZLE",
    "RESIZE_DESIRED_WIDTH", "RESIZE_DESIRED_HEIGHT", "RESIZE_CROP_HORIZONTAL", "RESIZE_CROP_VERTICAL",
    "RESIZE_CROP_TOP", "RESIZE_CROP_RIGHT", "RESIZE_CROP_BOTTOM", "RESIZE_CROP_LEFT", "RESIZE_BIN_FACTOR",
    "RESIZE_DIV_HORIZONTAL", "RESIZE_DIV_VERTICAL", "RESIZE_UNIT_PCT",
    "PLTSVR_SCALE_LOWER", "PLTSVR_SCALE_UPPER", "PLTSVR_MODE_EXTRACT", "PLTSVR_DOWNSAMPLE", "PLTSVR_REF_IMAGE",
    "PLTSVR_ONLY_REF", "PLTSVR_USE_EXPECTED_RA_DEC", "PLTSVR_EXPECTED_RADIUS_IN_DEG",
    "SVM_USE_PRIMARY_MODEL", "OBSERVATORY_NUMBER", "OBSERVATORY_ID", "TRACKER_MIN_IMAGE_SHIFT_IN_PIXELS",
    "ENABLE_CLUSTER_OPERATION", "OBJ_MATCH_DISTANCE", "OBJ_MATCH_SPEED", "OBJ_MATCH_PA"};

constexpr const char* kCurrentValue = "CURRENT_VALUE";

void AddRequired(CConfig& config, const AUTO_RUN_SETTINGS& s, const RequiredKey& key) {
  switch (key.kind) {
    case RequiredKey::kBool: config.AddBoolKey(key.name, true, s.*key.boolField); break;
    case RequiredKey::kInt: config.AddIntKey(key.name, true, s.*key.intField); break;
    case RequiredKey::kDouble: config.AddDoubleKey(key.name, true, s.*key.doubleField); break;
  }
}

void ReadRequired(const CConfig& config, AUTO_RUN_SETTINGS& s, const RequiredKey& key) {
  switch (key.kind) {
    case RequiredKey::kBool: config.ReadBool(key.name, s.*key.boolField); break;
    case RequiredKey::kInt: {
      int value = s.*key.intField;
      if (config.ReadInt(key.name, value)) s.*key.intField = value;
      break;
    }
    case RequiredKey::kDouble: config.ReadDouble(key.name, s.*key.doubleField); break;
  }
}

// The key's text as the override getters give it, from this configuration.
std::optional<std::string> OverrideText(const CConfig& config, const char* key) {
  std::optional<std::string> text = config.GetValue(key);
  if (text && strcasecmp(text->c_str(), kCurrentValue) == 0) return std::nullopt;
  return text;
}

std::string Limit(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// Why a key's value text is refused ("line N: KEY=VALUE is ..."); empty when it reads as its type
// within its range.
std::string ValueProblem(const CONFIG_ENTRY& entry, bool integer, double min, double max) {
  const std::string where = "line " + std::to_string(entry.line) + ": " + entry.name + "=" + entry.value;
  double value = 0;
  if (integer) {
    int whole = 0;
    if (!ParseConfigInt(entry.value, &whole)) return where + " is not a whole number";
    value = whole;
  } else if (!ParseConfigNumber(entry.value, &value)) {
    return where + " is not a finite number";
  }
  if (value >= min && value <= max) return {};
  if (max == kNoLimit) return where + " is below its least value " + Limit(min);
  if (min == -kNoLimit) return where + " is above its greatest value " + Limit(max);
  return where + " lies outside " + Limit(min) + " to " + Limit(max);
}

// Why a flag's value text is refused; empty for TRUE or FALSE in any case, for the empty text
// (a line "KEY = TRUE" gives that, read as false) and, for an optional key, for CURRENT_VALUE.
std::string FlagProblem(const CONFIG_ENTRY& entry, bool optional) {
  const char* text = entry.value.c_str();
  if (entry.value.empty() || strcasecmp(text, "TRUE") == 0 || strcasecmp(text, "FALSE") == 0) return {};
  if (optional && strcasecmp(text, kCurrentValue) == 0) return {};
  return "line " + std::to_string(entry.line) + ": " + entry.name + "=" + entry.value + " is not TRUE or FALSE" +
         (optional ? " (or CURRENT_VALUE)" : "");
}

const CONFIG_ENTRY* FileEntry(const CConfig& config, const char* name) {
  for (const CONFIG_ENTRY& entry : config.Entries()) {
    if (entry.name == name) return entry.set ? &entry : nullptr;
  }
  return nullptr;
}

// The first value the file gives that does not read as its key's type or lies outside its range;
// empty when all are sound.
std::string OverrideValueProblem(const CConfig& config) {
  const auto required = [&config](const RequiredKey& key) -> std::string {
    const CONFIG_ENTRY* entry = FileEntry(config, key.name);
    if (entry == nullptr) return {};
    if (key.kind == RequiredKey::kBool) return FlagProblem(*entry, false);
    return ValueProblem(*entry, key.kind == RequiredKey::kInt, key.min, key.max);
  };
  for (const RequiredKey& key : kRequiredHead) {
    if (std::string problem = required(key); !problem.empty()) return problem;
  }
  for (const RequiredKey& key : kRequiredTail) {
    if (std::string problem = required(key); !problem.empty()) return problem;
  }
  for (const NumericKey& key : kOptionalNumericKeys) {
    const CONFIG_ENTRY* entry = FileEntry(config, key.name);
    if (entry == nullptr || strcasecmp(entry->value.c_str(), kCurrentValue) == 0) continue;
    if (std::string problem = ValueProblem(*entry, key.integer, key.min, key.max); !problem.empty()) return problem;
  }
  for (const char* name : kOptionalBoolKeys) {
    const CONFIG_ENTRY* entry = FileEntry(config, name);
    if (entry == nullptr) continue;
    if (std::string problem = FlagProblem(*entry, true); !problem.empty()) return problem;
  }
  return {};
}

}  // namespace

CAutoRunDlg::CAutoRunDlg(AutoRunHost* host) : host_(host) {
  ResetAutoRunSettings(settings_);
  config_ = std::make_unique<CConfig>();
}

int CAutoRunDlg::ParseMode(const std::vector<std::string>& args) {
  if (args.size() != 3 && args.size() != 4) return -1;
  if (!IsWholeInteger(args[1])) return -1;
  const int mode = CmdLineArgInt(args, 1);
  return mode == 1 || mode == 101 || mode == 201 ? mode : -1;
}

bool CAutoRunDlg::LoadSettings() { return ReadAutoRunSettingsFile(AutoRunSettingsPath(), settings_); }

bool CAutoRunDlg::SaveSettings() { return WriteAutoRunSettingsFile(AutoRunSettingsPath(), settings_); }

bool CAutoRunDlg::IsBackgroundRun() {
  if (!LoadSettings()) return false;
  return (settings_.trackerFlags & kTrackerFlagBackground) != 0;
}

void CAutoRunDlg::BuildConfig() {
  config_ = std::make_unique<CConfig>();
  RegisterOverrideKeys(*config_);
}

void CAutoRunDlg::RegisterOverrideKeys(CConfig& config) const {
  for (const RequiredKey& key : kRequiredHead) AddRequired(config, settings_, key);
  config.AddBoolKey("TRACKER_TYPE_SYNTHETIC", false, (settings_.trackerFlags & kTrackerFlagSynthetic) != 0);
  config.AddBoolKey("TRACKER_TYPE_FAST", false, (settings_.trackerFlags & kTrackerFlagFast) != 0);
  for (const RequiredKey& key : kRequiredTail) AddRequired(config, settings_, key);
  for (const char* name : kOptionalKeys) config.AddKey(name, false, kCurrentValue);
  config.AddDeprecatedKey("PLTSVR_ENABLE_2ND_ATTEMPT");
}

std::string CAutoRunDlg::OverrideFilePath(const std::string& datasetPath, const std::vector<std::string>& args,
                                          bool* given) {
  if (args.size() == 4 && args[3].size() >= 4) {
    std::string path = args[3];
    path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
    if (given) *given = true;
    return path;
  }
  if (given) *given = false;
  const std::string folder = GetPathDirectory(datasetPath);
  return folder.empty() ? std::string("override.txt") : folder + "/override.txt";
}

bool CAutoRunDlg::LoadOverrideFile(const std::string& datasetPath) {
  bool given = false;
  const std::string path = OverrideFilePath(datasetPath, GetProcessArguments(), &given);
  WriteLog(given ? "LoadOverrideFile: User-specified override file path='" + path + "'"
                 : "LoadOverrideFile: No user-specified path for override file; using path of '" + path + "'");
  BuildConfig();
  overrideProblem_.clear();
  overrideValueRefused_ = false;
  if (!config_->LoadConfig(path)) {
    WriteLog("LoadOverrideFile: Unable to load override file (may be unavailable)");
    overrideProblem_ = "'" + path + "' " + config_->LastError();
    WriteLog("LoadOverrideFile: The override file " + overrideProblem_);
    return false;
  }
  // A value the file gives that cannot be taken refuses the file: the run must not go on with
  // another value than the one asked for.
  if (const std::string problem = OverrideValueProblem(*config_); !problem.empty()) {
    overrideProblem_ = "'" + path + "', " + problem;
    overrideValueRefused_ = true;
    WriteLog("LoadOverrideFile: The override file " + overrideProblem_);
    BuildConfig();
    return false;
  }
  ApplyRequiredKeys();
  ApplyTrackerType();
  const auto shift = OverrideText(*config_, "TRACKER_MIN_IMAGE_SHIFT_IN_PIXELS");
  settings_.minImageShift = shift ? ConfigTextToDouble(*shift) : -1;
  LoadObjMatchOverride();
  LoadObservatoryOverride();
  return true;
}

void CAutoRunDlg::ApplyRequiredKeys() {
  for (const RequiredKey& key : kRequiredHead) ReadRequired(*config_, settings_, key);
  for (const RequiredKey& key : kRequiredTail) ReadRequired(*config_, settings_, key);
}

void CAutoRunDlg::ApplyTrackerType() {
  settings_.trackerFlags &= ~(kTrackerFlagSynthetic | kTrackerFlagFast);
  bool synthetic = false, fast = false;
  config_->ReadBool("TRACKER_TYPE_SYNTHETIC", synthetic);
  config_->ReadBool("TRACKER_TYPE_FAST", fast);
  if (synthetic) {
    settings_.trackerFlags |= kTrackerFlagSynthetic;
  } else if (fast) {
    settings_.trackerFlags |= kTrackerFlagFast;
  }
}

void CAutoRunDlg::LoadObjMatchOverride() {
  struct Item {
    const char* key;
    bool SETTINGS_OVERRIDE_OBJ_MATCH::*flag;
    double SETTINGS_OVERRIDE_OBJ_MATCH::*value;
    double fallback;
  };
  const Item items[] = {{"OBJ_MATCH_DISTANCE", &SETTINGS_OVERRIDE_OBJ_MATCH::distanceSet, &SETTINGS_OVERRIDE_OBJ_MATCH::distance, 1.5},
                        {"OBJ_MATCH_SPEED", &SETTINGS_OVERRIDE_OBJ_MATCH::speedSet, &SETTINGS_OVERRIDE_OBJ_MATCH::speed, 1.0},
                        {"OBJ_MATCH_PA", &SETTINGS_OVERRIDE_OBJ_MATCH::paSet, &SETTINGS_OVERRIDE_OBJ_MATCH::pa, 30.0}};
  for (const Item& item : items) {
    const auto text = OverrideText(*config_, item.key);
    objMatch_.*item.flag = text.has_value();
    objMatch_.*item.value = text ? ConfigTextToDouble(*text) : item.fallback;
  }
}

void CAutoRunDlg::LoadObservatoryOverride() {
  int taken = -1;
  if (const auto id = OverrideText(*config_, "OBSERVATORY_ID")) {
    if (ConfigTextToInt(*id) >= 1000) taken = ConfigTextToInt(*id);
  } else if (const auto number = OverrideText(*config_, "OBSERVATORY_NUMBER")) {
    if (ConfigTextToInt(*number) >= 1) taken = ConfigTextToInt(*number);
  }
  settings_.observatoryOverride = taken;
  if (taken != -1) NotifyObservatoryChanged();
}

void CAutoRunDlg::SetObservatoryOverride(int id) {
  observatoryOverrideSet_ = true;
  if (id == -1 && settings_.observatoryOverride < 0) return;
  settings_.observatoryOverride = id;
  NotifyObservatoryChanged();
}

int CAutoRunDlg::ObservatoryOverrideInForce() const {
  return cmdLineRun_ || observatoryOverrideSet_ ? settings_.observatoryOverride : -1;
}

void CAutoRunDlg::WriteLog(const std::string& text) const {
  // The exit line stays the last line of the run's log: what the ending process still says is
  // dropped.
  if (logClosed_) return;
  if (logHeld_) {
    std::lock_guard<std::mutex> lock(lastLogMutex_);
    heldLog_.push_back(text);
    if (text.rfind("[debug] ", 0) != 0) lastLog_ = text;
    return;
  }
  WriteAutoRunLogLine(parentDir_, text);
  if (text.rfind("[debug] ", 0) == 0) return;
  std::lock_guard<std::mutex> lock(lastLogMutex_);
  lastLog_ = text;
}

void CAutoRunDlg::ReleaseLog() {
  std::vector<std::string> held;
  {
    std::lock_guard<std::mutex> lock(lastLogMutex_);
    held.swap(heldLog_);
    logHeld_ = false;
  }
  for (const std::string& text : held) WriteAutoRunLogLine(parentDir_, text);
}

void CAutoRunDlg::LogStepTime(const std::string& step) {
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const double processor = platform::ProcessorSeconds();
  std::vector<std::string> lines;
  if (step.empty()) {
    lines = stepClock_.Finish(wall, processor);
  } else if (std::string line = stepClock_.Next(step, wall, processor); !line.empty()) {
    lines.push_back(std::move(line));
  }
  for (const std::string& line : lines) {
    if (logClosed_) break;
    {
      // Before the dataset is locked the line waits with the others.
      std::lock_guard<std::mutex> lock(lastLogMutex_);
      if (logHeld_) {
        heldLog_.push_back(line);
        continue;
      }
    }
    WriteAutoRunLogLine(parentDir_, line);
  }
}

std::string CAutoRunDlg::GetLogPath() const {
  if (!parentDir_.empty()) {
    const std::string path = parentDir_ + "/" + kAutoRunLogName;
    std::error_code ec;
    const std::filesystem::path beside = std::filesystem::absolute(path, ec);
    if (!ec && std::filesystem::is_regular_file(beside, ec) && AutoRunLogWritten(path)) {
      return beside.lexically_normal().string();
    }
  }
  const std::string appData = AutoRunLogPath();
  return AutoRunLogWritten(appData) ? appData : std::string();
}

std::string CAutoRunDlg::LogReference() const {
  if (logHeld_) return "no log written: the dataset's log is the other run's";
  const std::string path = GetLogPath();
  return path.empty() ? "no log could be written" : "log: " + path;
}
