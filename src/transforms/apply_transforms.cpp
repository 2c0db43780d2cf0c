// The transform engine: reading passes, coefficients, comparison stars, the run sequence and the
// chart downloads.
#include "transforms/apply_transforms.h"

#include "core/text_values.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/https_transfers.h"
#include "core/message_codes.h"
#include "core/service_hosts.h"
#include "core/status_log.h"
#include "platform/dispatch.h"
#include "transforms/transform_results_file.h"
#include "transforms/transform_text.h"

namespace {

// DelimiterOfLine cuts longer values to this length. Rows are split on the first character alone.
constexpr size_t kMaxDelimiterLength = 63;
constexpr int kFieldCount = 15;
// The order is the column order of a data row, because the values index the result of SplitRow.
// kNotes is 14, the last of the 15 fields.
enum Field { kName, kDate, kMag, kMerr, kFilt, kTrans, kMtype, kCname, kCmag, kKname, kKmag, kAmass, kGroup, kChart, kNotes };

void Status(const std::string& text) { AddStatus(text.c_str(), true); }

template <class... Args>
std::string Format(const char* format, Args... args) {
  // Longer messages are cut to 511 characters plus the closing NUL.
  char text[512];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

std::string AppDataFile(const char* name) { return GetAppDataDir() + "/" + name; }

// The delimiter of a "#DELIM=" line ("tab" and "comma" spelled out), or empty for another line.
std::string DelimiterOfLine(const std::string& line) {
  // The marker itself has 7 characters, so a shorter line cannot hold both the marker and a value.
  if (line.size() < 8) return {};
  // Searches a lower-case copy, which has the same length, so the position also fits the original
  // line. For "#DELIM=tab" the marker is at 0, the value starts at 7 and a tab character is
  // returned.
  const size_t at = ToLowerAscii(line).find("#delim=");
  if (at == std::string::npos) return {};
  std::string value = line.substr(at + 7);
  if (strcasecmp(value.c_str(), "tab") == 0) return "\t";
  if (strcasecmp(value.c_str(), "comma") == 0) return ",";
  if (value.size() > kMaxDelimiterLength) value.resize(kMaxDelimiterLength);
  return value;
}

// The fields of a data row split on the delimiter's first character up to the first NUL, LF or
// CR; empty fields dropped, except an empty NOTES after exactly 14 fields.
std::vector<std::string> SplitRow(const std::string& line, char delimiter) {
  // The explicit length 3 is needed because the set begins with a NUL, which would otherwise end
  // the literal at once. If none of the three occurs, the whole line is kept.
  const std::string text = line.substr(0, line.find_first_of(std::string("\0\n\r", 3)));
  std::vector<std::string> fields;
  size_t pos = 0;
  bool lastEmpty = false;
  while (true) {
    const size_t next = text.find(delimiter, pos);
    const std::string piece = text.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    lastEmpty = piece.empty();
    if (!piece.empty()) fields.push_back(piece);
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  // A row with 14 filled fields and a trailing delimiter ends in an empty piece. Adding it back
  // gives the 15 fields that ParseRow insists on.
  if (lastEmpty && fields.size() == kFieldCount - 1) fields.emplace_back();
  return fields;
}

void SetNamedText(char* field, size_t size, const std::string& text) {
  CopyTextBounded(field, text.c_str(), static_cast<int>(size));
}

}  // namespace

std::string VspChartHost() { return ServiceHost("NORVEX_VSP_HOST", kDefaultVspHost); }

// The id becomes part of the request path in DownloadChart. Allowing letters and digits alone
// keeps slashes, dots and query characters out of that path.
bool IsRequestableChartId(const std::string& id) {
  if (id.empty() || id.size() > kMaxChartIdLength) return false;
  // std::isalnum is undefined for negative values, which a plain char can have for bytes above
  // 127.
  for (unsigned char c : id) {
    if (!std::isalnum(c)) return false;
  }
  return true;
}

CApplyTransforms::CApplyTransforms(ApplyTransformsHost* host)
    : m_pHost(host), m_chartHost(VspChartHost()), m_settings(DefaultApplyTransformsSettings()) {}

CApplyTransforms::~CApplyTransforms() = default;

bool CApplyTransforms::LoadSettings() { return LoadApplyTransformsSettings(m_settings); }
bool CApplyTransforms::SaveSettings() { return SaveApplyTransformsSettings(m_settings); }

std::string CApplyTransforms::ObsFilePath() const { return AppDataFile(kTransformObsFile); }

// The worker does not touch m_running when a download fails; it sets the shared failed flag.
// Testing both lets a new Start go ahead after such a failure.
bool CApplyTransforms::IsRunning() const { return m_running && !m_download->failed; }

// Takes the first delimiter line that has a value; the flag makes the remaining lines pass without
// effect. An unreadable file and a missing delimiter both give false.
bool CApplyTransforms::FindDelimiter(const std::string& path, std::string* delimiter) {
  std::string text;
  if (!ReadTextFile(path, text)) return false;
  bool found = false;
  ForEachStrippedLine(text, [&](const std::string& line) {
    if (found) return;
    const std::string value = DelimiterOfLine(line);
    if (!value.empty()) {
      *delimiter = value;
      found = true;
    }
  });
  return found;
}

// Returns -1 for a row that cannot be used, 0 for one already transformed and 1 for one still to
// be done. With kRead, a result of 1 also leaves the parsed row in m_lastRow for the caller to
// take.
int CApplyTransforms::ParseRow(const std::string& line, const std::string& delimiter, RowUse use) {
  if (delimiter.empty()) return -1;
  const std::vector<std::string> f = SplitRow(line, delimiter[0]);
  if (f.size() != kFieldCount) return -1;
  // Tested before the filter, so a row that is already transformed is counted even if its filter
  // is unsupported, and no message is logged for it.
  if (strcasecmp(f[kTrans].c_str(), "yes") == 0) return 0;
  const int band = GetFilterIndex(f[kFilt].c_str());
  if (band < 0) {
    Status(Format("Unsupported filter: [%s]", f[kFilt].c_str()));
    return -1;
  }
  double cmagIns = 0;
  const bool hasCmagIns = GetNoteValue(f[kNotes], "CMAGINS", &cmagIns);
  if (use == RowUse::kRead) {
    auto obs = std::make_unique<TRANSFORM_OBS>();
    obs->line = line;
    obs->name = f[kName];
    obs->date = LeadingDecimal(f[kDate]);
    obs->magnitude = LeadingDecimal(f[kMag]);
    obs->error = LeadingDecimal(f[kMerr]);
    obs->band = band;
    obs->type = f[kMtype];
    obs->compName = f[kCname];
    obs->compMagnitude = LeadingDecimal(f[kCmag]);
    // A comparison magnitude given as "na" is replaced by the CMAGINS value from the notes. With a
    // CMAGINS of -7.5, compMagnitude becomes -7.5.
    if (strcasecmp(f[kCmag].c_str(), "na") == 0 && hasCmagIns) obs->compMagnitude = cmagIns;
    obs->checkName = f[kKname];
    obs->checkMagnitude = LeadingDecimal(f[kKmag]);
    obs->airmass = LeadingDecimal(f[kAmass]);
    obs->group = f[kGroup];
    obs->chart = f[kChart];
    obs->notes = f[kNotes];
    // Needs the band, star names and chart set above, as they decide where the header magnitudes
    // are stored.
    AttachHeaderReferences(*obs);
    m_lastRow = std::move(obs);
  }
  // Rows that carry CMAGINS do not ask for a chart. In the counting pass this fills the list that
  // Start later downloads.
  if (!hasCmagIns) m_chartIds.emplace(f[kChart], 0);
  return 1;
}

// Returns the chart for an id and creates an empty one if needed. The charts are held by pointer,
// so the returned reference stays valid when other charts are added. The map key is the full id,
// while the copy inside the chart is cut to its buffer.
VSP_CHART& CApplyTransforms::ChartOf(const std::string& id) {
  auto& chart = m_charts[id];
  if (!chart) {
    chart = std::make_unique<VSP_CHART>();
    SetNamedText(chart->id, sizeof chart->id, id);
  }
  return *chart;
}

// Stores the reference magnitudes of the last header lines as stars of the row's chart, in the
// row's band. A star is looked up by label and created if the chart has none with that name.
void CApplyTransforms::AttachHeaderReferences(const TRANSFORM_OBS& obs) {
  auto attach = [&](uint8_t& flag, const std::string& name, double magnitude, double error) {
    if (!flag) return;
    // A header reference is used up by the first row that follows it. Later rows with the same
    // chart and star find the stored value through the chart instead.
    flag = 0;
    VSP_CHART& chart = ChartOf(obs.chart);
    VSP_CHART_STAR* star = nullptr;
    const auto it = chart.byLabel.find(name);
    if (it != chart.byLabel.end()) {
      star = it->second;
    } else {
      auto created = std::make_unique<VSP_CHART_STAR>();
      SetNamedText(created->label, sizeof created->label, name);
      star = created.get();
      chart.stars.push_back(std::move(created));
      // The map holds a plain pointer to a star owned by chart.stars. It stays valid when the
      // vector grows, because the vector moves the owning pointers and not the stars.
      chart.byLabel.emplace(name, star);
    }
    // Process reads the rows after the charts have been downloaded, so a magnitude from the file
    // replaces the downloaded one for this band.
    star->magnitude[obs.band] = magnitude;
    star->error[obs.band] = error;
  };
  attach(m_header.hasCompRef, obs.compName, m_header.compRef, m_header.compRefError);
  attach(m_header.hasCheckRef, obs.checkName, m_header.checkRef, m_header.checkRefError);
}

// Splits a comment line at spaces, commas and equals signs and stores the values of the known keys
// in m_header. For example, "#CREFMAG=12.5,0.02,11.9,0.03" sets compRef to 12.5 with error 0.02,
// and checkRef to 11.9 with error 0.03.
void CApplyTransforms::ParseHeaderLine(const std::string& line) {
  std::vector<std::string> tokens;
  std::string current;
  auto flush = [&] {
    size_t start = current.find_first_not_of('#');
    // Leading '#' signs are removed and empty tokens dropped, so "# KEY = 1" and "#KEY=1" give the
    // same two tokens.
    if (start != std::string::npos) tokens.push_back(current.substr(start));
    current.clear();
  };
  for (char c : line) {
    if (c == '\r' || c == '\n') break;
    if (c == ' ' || c == ',' || c == '=') {
      flush();
    } else {
      current += c;
    }
  }
  flush();
  if (tokens.size() < 2) return;
  // A value left out at the end of the line counts as 0, so a reference without an error gets an
  // error of 0.
  auto value = [&](size_t i) { return i < tokens.size() ? LeadingDecimal(tokens[i]) : 0.0; };
  const std::string& key = tokens[0];
  if (strcasecmp(key.c_str(), "BVCOLOR") == 0) {
    m_header.bv = value(1), m_header.bvError = value(2), m_header.hasBv = 1;
  } else if (strcasecmp(key.c_str(), "VICOLOR") == 0) {
    m_header.vi = value(1), m_header.viError = value(2), m_header.hasVi = 1;
  } else if (strcasecmp(key.c_str(), "VRCOLOR") == 0) {
    m_header.vr = value(1), m_header.vrError = value(2), m_header.hasVr = 1;
  } else if (key == "CREFMAG") {
    m_header.compRef = value(1), m_header.compRefError = value(2), m_header.hasCompRef = 1;
    // The check star is optional here: three tokens set the comparison star alone, and a fourth
    // brings in the check star.
    if (tokens.size() >= 4) m_header.checkRef = value(3), m_header.checkRefError = value(4), m_header.hasCheckRef = 1;
  } else if (key == "KREFMAG") {
    m_header.checkRef = value(1), m_header.checkRefError = value(2), m_header.hasCheckRef = 1;
  }
}

// Counts the usable rows by state; rows rejected by ParseRow appear in neither count. As a side
// effect, ParseRow collects the chart ids in m_chartIds, which Start relies on for its downloads.
bool CApplyTransforms::CountObservations(const std::string& path, int* transformed, int* untransformed) {
  std::string text;
  if (!ReadTextFile(path, text)) return false;
  *transformed = 0;
  *untransformed = 0;
  // A placeholder until the first delimiter line is met. A later delimiter line changes how the
  // rows after it are split.
  std::string delimiter = "<?>";
  ForEachStrippedLine(text, [&](const std::string& line) {
    const std::string value = DelimiterOfLine(line);
    if (!value.empty()) {
      delimiter = value;
      return;
    }
    if (line.empty() || line[0] == '#') return;
    const int row = ParseRow(line, delimiter, RowUse::kCount);
    if (row == 0) ++*transformed;
    if (row == 1) ++*untransformed;
  });
  return true;
}

// Reads values, errors and R squared from their own sections and joins them by coefficient index.
// Returns false if the file cannot be read or a known coefficient is not a number; names that are
// not known are skipped.
bool CApplyTransforms::ReadCoefficientsFile(const std::string& path) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    Status("Unable to open the specified coefficients file.");
    return false;
  }
  int section = -1;
  int lineNumber = 0;
  std::string problem;
  ForEachStrippedLine(text, [&](const std::string& line) {
    // Counted before any early return, so the number in an error message includes headers, blank
    // lines and skipped lines.
    ++lineNumber;
    if (!problem.empty()) return;
    static const char* kSections[] = {"[Setup]", "[Coefficients]", "[Error]", "[R Squared Values]"};
    for (int s = 0; s < 4; ++s) {
      if (strcasecmp(line.c_str(), kSections[s]) == 0) {
        section = s;
        return;
      }
    }
    // Skips what comes before the first known header (-1) as well as the [Setup] section (0).
    if (section < 1) return;
    // Blanks are removed so that "Name = 1.025" becomes "Name=1.025". A line lacking a name or a
    // value is then passed over.
    std::string compact;
    for (char c : line) {
      if (c != ' ' && c != '\t') compact += c;
    }
    const size_t eq = compact.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == compact.size()) return;
    const int index = CoefficientIndexFromName(compact.substr(0, eq).c_str());
    if (index < 0) return;
    // A coefficient that is no number must not be applied as 0.
    const std::optional<double> read = StrictNumberValue(compact.substr(eq + 1));
    if (!read) {
      problem = Format("Coefficients file line %i: %s is not a number", lineNumber, line.c_str());
      return;
    }
    // Creates the entry on first use. The same coefficient met in another section adds to it, and
    // the has flags record which parts were given.
    TRANSFORM_COEF& coef = m_coefficients[index];
    coef.index = index;
    const double value = *read;
    if (section == 1) coef.value = value, coef.hasValue = 1;
    if (section == 2) coef.error = value, coef.hasError = 1;
    if (section == 3) coef.rSquared = value, coef.hasRSquared = 1;
  });
  if (!problem.empty()) {
    Status(problem);
    // Coefficients read before the bad line are thrown away too, so a run cannot go on with part
    // of a set.
    m_coefficients.clear();
    return false;
  }
  return true;
}

// Looks for coefficients in the '#' lines of the observation file. A line needs a known name, a
// value and an error; other comment lines are ignored, but a known name with a bad number fails
// the whole read.
bool CApplyTransforms::ReadEmbeddedCoefficients(const std::string& path) {
  std::string text;
  if (!ReadTextFile(path, text)) {
    Status("Unable to open observation file.");
    return false;
  }
  int lineNumber = 0;
  std::string problem;
  ForEachStrippedLine(text, [&](const std::string& line) {
    ++lineNumber;
    if (!problem.empty() || line.empty() || line[0] != '#') return;
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (line.compare(i, 3, "+/-") == 0) {
        // Steps over the sign without opening a new field, which is left to '=' and ','.
        // "#Name=1.025,+/-0.010" thus gives Name, 1.025 and 0.010.
        i += 2;
      } else if (c == '=' || c == ',') {
        fields.emplace_back();
      } else if (c != ' ' && c != '\t' && c != '#') {
        fields.back() += c;
      }
    }
    if (fields.size() < 3 || fields[0].empty() || fields[1].empty() || fields[2].empty()) return;
    const int index = CoefficientIndexFromName(fields[0].c_str());
    if (index < 0) return;
    const std::optional<double> value = StrictNumberValue(fields[1]);
    const std::optional<double> error = StrictNumberValue(fields[2]);
    if (!value || !error) {
      problem = Format("Observation file line %i: %s is not a coefficient and its error", lineNumber, line.c_str());
      return;
    }
    TRANSFORM_COEF& coef = m_coefficients[index];
    coef.index = index;
    coef.value = *value, coef.hasValue = 1;
    coef.error = *error, coef.hasError = 1;
  });
  if (!problem.empty()) {
    Status(problem);
    m_coefficients.clear();
    return false;
  }
  return true;
}

// Starts from an empty set and fills it from the chosen file if coefficientsFromFile is 1,
// otherwise from the observation file.
bool CApplyTransforms::ReadCoefficients() {
  m_coefficients.clear();
  const bool ok = m_settings.coefficientsFromFile == 1 ? ReadCoefficientsFile(m_settings.coefficientsPath)
                                                       : ReadEmbeddedCoefficients(ObsFilePath());
  if (!ok) return false;
  // Unknown names are skipped without an error, so a file can be read successfully and still yield
  // nothing.
  if (m_coefficients.empty()) {
    Status("No coefficients were found.");
    return false;
  }
  for (const auto& [index, coef] : m_coefficients) {
    Status(Format("[%s] = [Value=%f, Error=%f]", CoefficientNameFromIndex(index), coef.value, coef.error));
  }
  return true;
}

// Checks the input, loads the coefficients and starts the chart downloads. A true result means
// that the run has begun, not that it is done: MSG_JOB_FINISHED follows with 0 after a chart and
// with 1 once the queue is empty. The transformation itself happens in Process.
bool CApplyTransforms::Start(const SETTINGS_APPLY_TRANSFORMS& settings) {
  if (IsRunning()) {
    Status("Transformations are already in progress -- please wait.");
    return false;
  }
  m_settings = settings;
  m_running = false;
  const std::string path = ObsFilePath();
  std::string delimiter = "<?>";
  if (!FindDelimiter(path, &delimiter)) {
    Status("Unable to find delimiter (missing #DELIM)");
    return false;
  }
  // Must happen before counting, because the count fills this list again.
  m_chartIds.clear();
  Status("Counting observations...");
  int transformed = 0;
  int untransformed = 0;
  if (!CountObservations(path, &transformed, &untransformed)) {
    Status("Unable to get observation count");
    return false;
  }
  Status(Format("Number of observations not yet transformed: [%i]", untransformed));
  if (untransformed <= 0) {
    Status("Error: There must be at least one non-transformed observation.");
    return false;
  }
  Status("Extracting transformation coefficients...");
  if (!ReadCoefficients()) {
    Status("Unable to extract transformation coefficients.");
    return false;
  }
  m_charts.clear();
  m_running = true;
  // IsRunning also looks at this flag, so a failure left from the last run would make the new one
  // seem stopped.
  m_download->failed = false;
  Status("Downloading charts...");
  DumpChartIds();
  m_pendingChartIds.clear();
  for (const auto& [id, unused] : m_chartIds) m_pendingChartIds.push_back(id);
  DownloadNextChart();
  return true;
}

// Moves the chart built by the worker into m_charts. The worker fills its job and then clears
// busy, so the job is left alone while busy is set. That way the worker itself never changes
// m_charts.
void CApplyTransforms::TakeFinishedDownload() {
  if (!m_job || m_download->busy) return;
  if (m_job->chart) m_charts[m_job->chartId] = std::move(m_job->chart);
  m_job.reset();
}

void CApplyTransforms::DownloadNextChart() {
  TakeFinishedDownload();
  if (m_pendingChartIds.empty()) {
    Status("Finished downloading charts.");
    // The 1 tells the receiver that the queue is empty; a single finished download posts 0.
    PostMessage(m_pWndNotify, MSG_JOB_FINISHED, 1, 0);
    return;
  }
  const std::string id = m_pendingChartIds.front();
  m_pendingChartIds.pop_front();
  // Makes sure that an entry exists even if nothing is fetched for this id. A downloaded chart
  // replaces it later.
  ChartOf(id);
  DownloadChart(id);
}

// Handles one chart id on a background thread and reports by message. Ids that are skipped still
// post the message, so that the queue can go on, whereas a failed transfer ends the run.
void CApplyTransforms::DownloadChart(const std::string& id) {
  if (m_download->busy) {
    Status("DownloadChart: Already in progress -- please wait.");
    return;
  }
  m_currentChartId = id.substr(0, kMaxChartIdLength);
  m_download->busy = true;
  auto job = std::make_shared<DownloadJob>();
  job->host = m_chartHost;
  job->path = m_chartPath;
  job->chartId = id;
  job->responseFile = AppDataFile(kChartResponseFile);
  m_job = job;
  // The worker captures the job, the shared flags and the window handle, but not `this`. The
  // shared pointers keep the data alive even if this object is destroyed during the transfer.
  platform::DispatchAsync([job, shared = m_download, notify = WndHandle(m_pWndNotify)] {
    const std::string& id = job->chartId;
    bool requested = false;
    if (id.empty() || strcasecmp(id.c_str(), "na") == 0) {
      // No chart to fetch: the chain goes on.
    } else if (!IsRequestableChartId(id)) {
      AddStatusString("Chart ID [" + id.substr(0, kMaxChartIdLength) +
                      "] was not requested: a chart ID is made of letters and digits only (at most 99).");
    } else {
      requested = true;
      // For the id X123AB this gives the chart path followed by "/X123AB/?format=xml".
      const std::string path = job->path + "/" + id + "/?format=xml";
      int status = 0;
      char errText[kHttpErrorTextSize];
      if (!HttpDownload(job->host.c_str(), 443, path.c_str(), job->responseFile.c_str(), &status, errText)) {
        AddStatusString("Error: Failed to download file.");
        // Set before busy is cleared, so that code which sees the download as over also sees that
        // it failed. No message is posted on this path; IsRunning simply turns false.
        shared->failed = true;
        shared->busy = false;
        return;
      }
      std::string text;
      if (ReadTextFile(job->responseFile, text)) {
        job->chart = std::make_unique<VSP_CHART>();
        SetNamedText(job->chart->id, sizeof job->chart->id, id);
        ParseChartText(text, *job->chart);
      } else {
        // Logged but not treated as a failure: the job keeps no chart, and the empty entry made by
        // DownloadNextChart remains.
        AddStatusString("Unable to open downloaded chart file.");
      }
    }
    // Without a receiver nobody would ask for the next chart, so the run is marked as failed
    // instead of waiting forever.
    if (!notify.Get()) {
      AddStatusString(std::string("Error: 'm_pWndNotify' is NULL...Remember to set it in CApplyTransforms. ") +
                      (requested ? "(2)" : "(1)"));
      shared->failed = true;
      shared->busy = false;
      return;
    }
    // Cleared before the message goes out; otherwise a quick receiver could find busy still set,
    // and DownloadChart would refuse the next id.
    shared->busy = false;
    notify.Deliver(MessageEnvelope::Plain(MSG_JOB_FINISHED, 0, 0), MessageDelivery::kPost);
  });
}

// Finds the comparison and check stars of a row, first from its notes and then from its chart.
// Only a missing comparison star makes it return false, so callers must expect a null check star
// on success.
bool CApplyTransforms::FindCompStars(const TRANSFORM_OBS& obs, const VSP_CHART_STAR** comp,
                                     const VSP_CHART_STAR** check) {
  *comp = nullptr;
  *check = nullptr;
  double compRef = 0;
  if (GetNoteValue(obs.notes, "CREFMAG", &compRef)) {
    double checkRef = 0;
    // If the notes have no KREFMAG, the check magnitude stays 0.
    GetNoteValue(obs.notes, "KREFMAG", &checkRef);
    if (obs.band >= 0 && obs.band < 20) {
      // These two stars are members reused for every row with such notes, so the returned pointers
      // show this row's values only until the next call.
      m_notesComp.magnitude[obs.band] = compRef;
      m_notesCheck.magnitude[obs.band] = checkRef;
    }
    *comp = &m_notesComp;
    *check = &m_notesCheck;
    return true;
  }
  const auto chart = m_charts.find(obs.chart);
  if (chart != m_charts.end()) {
    auto find = [&](const std::string& name) -> const VSP_CHART_STAR* {
      // The AUID is tried before the label, so it wins if a name occurs as both.
      if (auto it = chart->second->byAuid.find(name); it != chart->second->byAuid.end()) return it->second;
      if (auto it = chart->second->byLabel.find(name); it != chart->second->byLabel.end()) return it->second;
      return nullptr;
    };
    *comp = find(obs.compName);
    *check = find(obs.checkName);
  }
  if (!*comp) {
    Status(Format("Unable to locate comp star for observation with date [%f]", obs.date));
    return false;
  }
  return true;
}

// Returns the row of a band that is closest in time, or null if the band is out of range or has no
// rows.
const TRANSFORM_OBS* CApplyTransforms::FindNearestObservation(int band, double date) const {
  if (band < 0 || band >= kTransformFilterCount) return nullptr;
  const auto& table = m_byBand[band];
  if (table.empty()) return nullptr;
  // Finds the first row that is not earlier than the date. If there is none, the last row is the
  // nearest; if it is the very first row, nothing lies before it.
  auto it = table.lower_bound(date);
  if (it == table.end()) return std::prev(it)->second.get();
  if (it == table.begin()) return it->second.get();
  const auto before = std::prev(it);
  // Compares the gaps on both sides, and a tie goes to the earlier row. With rows at 10 and 14,
  // date 12 picks 10 (2 against 2) and date 13 picks 14 (3 against 1).
  if (date - before->first <= it->first - date) return before->second.get();
  return it->second.get();
}

void CApplyTransforms::FreeObservations() {
  // The list holds plain pointers to rows owned by the band tables, so the two must be emptied
  // together.
  m_observationList.clear();
  for (auto& table : m_byBand) table.clear();
}

// Fills the band tables, sorted by date, and the list, which keeps the file order. Header lines
// are parsed as they come, since their references belong to the rows after them.
bool CApplyTransforms::ReadObservations(const std::string& path) {
  // Drops colours and references that were left over from an earlier run.
  m_header = {};
  std::string text;
  if (!ReadTextFile(path, text)) {
    Status("Unable to open saved observation file.");
    return false;
  }
  ForEachStrippedLine(text, [&](const std::string& line) {
    const std::string value = DelimiterOfLine(line);
    if (!value.empty()) {
      m_delimiter = value;
      Status("Found delimiter=[" + value + "]");
      return;
    }
    if (!line.empty() && line[0] == '#') {
      ParseHeaderLine(line);
      return;
    }
    if (ParseRow(line, m_delimiter, RowUse::kRead) != 1 || !m_lastRow) return;
    auto obs = std::move(m_lastRow);
    auto& table = m_byBand[obs->band];
    // The date is the key within a band, so the first row for a date is kept and later ones are
    // logged and dropped.
    if (table.count(obs->date)) {
      Status(Format("Duplicate observation: Date=[%.5f]", obs->date));
      return;
    }
    // The pointer is taken before the row moves into the table. Moving the unique_ptr leaves the
    // row at the same address, so the list entry stays valid.
    m_observationList.push_back(obs.get());
    table.emplace(obs->date, std::move(obs));
  });
  return true;
}

// Transforms one row with the help of rows from the other bands. Rows in a band at or above
// kTransformBandCount are left as they are, although they were read and stay in the list.
void CApplyTransforms::TransformObservation(TRANSFORM_OBS& obs) {
  if (obs.band < 0 || obs.band >= kTransformBandCount) return;
  TransformBandObs bands{};
  std::array<bool, kTransformBandCount> present{};
  for (int b = 0; b < kTransformBandCount; ++b) {
    // The row stands for its own band; the other bands give their nearest row in time, or null if
    // they have none.
    bands[b] = b == obs.band ? &obs : FindNearestObservation(b, obs.date);
    present[b] = bands[b] != nullptr;
  }
  const int solver = FindTransformSolver(obs.band, present, m_coefficients, m_settings.method, m_header);
  // Zero means that no solver fits the bands, coefficients and method at hand. The row stays in
  // the list, and the loop in Process goes on with the next one.
  if (solver == 0) {
    Status(Format("Unable to find a suitable transform for observation with date=[%f]", obs.date));
    return;
  }
  RunTransformSolver(
      solver, obs, bands, m_coefficients, m_header,
      [this](const TRANSFORM_OBS& o, const VSP_CHART_STAR** c, const VSP_CHART_STAR** k) { return FindCompStars(o, c, k); },
      Status);
}

// Runs the second half of the job, after the charts have arrived: read the rows, transform them,
// write the results and show them. Both ways out free the rows and clear m_running, so that Start
// can be used again.
void CApplyTransforms::Process() {
  // Collects a finished chart that may still sit in the job, before the rows are matched with
  // their charts.
  TakeFinishedDownload();
  Status("Processing observations...");
  FreeObservations();
  if (!ReadObservations(ObsFilePath())) {
    Status("Unable to extract observations.");
    FreeObservations();
    m_running = false;
    return;
  }
  DumpCharts();
  PrintArrayFilter();
  for (TRANSFORM_OBS* obs : m_observationList) TransformObservation(*obs);
  const std::string results = AppDataFile(kTransformResultsFile);
  WriteResultsHeader(ObsFilePath(), results, m_coefficients);
  WriteResultRows(results, m_observationList, m_delimiter, m_settings,
                  [this](const TRANSFORM_OBS& o, const VSP_CHART_STAR** c, const VSP_CHART_STAR** k) {
                    return FindCompStars(o, c, k);
                  });
  if (m_pHost) m_pHost->ShowWndTransformResults(true);
  // Comes after WriteResultRows, which still reads the rows through the list.
  FreeObservations();
  m_running = false;
  Status("Transformation completed.");
}

void CApplyTransforms::DumpChartIds() {
  Status("------ Chart IDs ------");
  for (const auto& [id, unused] : m_chartIds) Status("\t[" + id + "]");
  Status("------ Chart IDs ------");
}

void CApplyTransforms::DumpCharts() {
  Status("------ Charts -----");
  for (const auto& [id, chart] : m_charts) {
    Status("Chart ID=[" + id + "]");
    Status("\tStars:");
    for (const auto& star : chart->stars) {
      Status(std::string("\tAUID=[") + star->auid + "] Label=[" + star->label + "]");
      for (int b = 0; b < kTransformFilterCount; ++b) {
        // Leaves out magnitudes that are zero or negative, so bands without a value do not fill
        // the log. This affects the listing alone, not the stored data.
        if (star->magnitude[b] >= 0.0001) {
          Status(Format("\t  [%s] mag=[%f] err=[%f]", GetFilterIndexName(b), star->magnitude[b], star->error[b]));
        }
      }
    }
  }
  Status("------ Charts -----");
}

// Logs the rows band by band in date order, as the tables are sorted, and skips empty bands.
void CApplyTransforms::PrintArrayFilter() {
  Status("------PrintArrayFilter------");
  for (int b = 0; b < kTransformFilterCount; ++b) {
    if (m_byBand[b].empty()) continue;
    Status(Format("Filter=[%s]", GetFilterIndexName(b)));
    for (const auto& [date, obs] : m_byBand[b]) {
      Status(Format("[%s] [%f] [%f] [%f] [%s]", obs->name.c_str(), obs->date, obs->magnitude, obs->error,
                    obs->chart.c_str()));
    }
  }
  Status("------PrintArrayFilter------");
}
