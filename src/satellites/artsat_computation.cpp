// Satellite queries through the computation service.
#include "satellites/artsat_computation.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/little_endian.h"
#include "core/status_log.h"
#include "core/time_utils.h"
#include "orbits/findorb_client.h"
#include "orbits/findorb_requests.h"
#include "orbits/findorb_work_folder.h"
#include "satellites/artsat_heat_map_result.h"
#include "satellites/artsat_paths.h"
#include "satellites/artsat_positions_result.h"
#include "satellites/custom_match_tles.h"
#include "satellites/settings_artsat_match.h"

namespace {

// Answers satellite queries by writing request files to the work folder, packing them into one
// container, running it through the computation service and loading the result into the query.
// ComputeArtSatPositions drives these steps in order and stops at the first failure. The write
// functions each produce one file whose content depends on the query's kind or filter slot. The
// query must already carry its time points; the two functions that pick times from the loaded
// images can supply them.
constexpr int32_t kArtSatContainerKind = 700;
constexpr int32_t kNoRequestMarker = 718;
constexpr const char* kRequestedTleRefreshFile = "requested-tle-refresh.dat";
constexpr const char* kRequestedFiltersFile = "requested-filters.dat";

// The text is written byte for byte, so line ends must already be in it: the times file uses a
// bare newline, the switch lines a carriage return and newline.
bool WriteText(const std::string& path, const std::string& text) {
  return WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The format must take exactly one double. A Julian date such as 2460000.5 with "%.8f\n" needs 17
// characters; output beyond 63 would be cut off.
std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string SwitchLine(bool on) { return on ? "101\r\n" : "100\r\n"; }

// The file's bytes appended to text; nothing when it cannot be read.
void AppendFileBytes(const std::string& path, std::string* text) {
  std::string bytes;
  if (ReadTextFile(path, bytes)) *text += bytes;
}

// Mid-exposure times of the loaded images; empty, with the reason told, when refused.
std::vector<double> ArtSatImageTimes(ArtSatHost& host) {
  if (!host.HasObservatory()) {
    AddStatus0("Please specify observatory settings.", true);
    return {};
  }
  return host.LoadedImageMidTimes();
}

}  // namespace

// Takes the middle entry in list order: index 2 of 5 times, and also index 2 of 4, the later of
// the two middle ones.
std::vector<double> GetArtSatMidTime(ArtSatHost& host) {
  const std::vector<double> times = ArtSatImageTimes(host);
  if (times.empty()) return {};
  return {times[times.size() / 2]};
}

// Returns exactly n times spread over the images, or none if there are no times. Ten images and n
// = 4 give a step of 2.5 and the indices 0, 3, 5 and 8.
std::vector<double> GetArtSatSampleTimes(ArtSatHost& host, int n) {
  if (n < 1) return {};
  const std::vector<double> times = ArtSatImageTimes(host);
  if (times.empty()) return {};
  const double step = std::max(1.0, static_cast<double>(times.size()) / n);
  std::vector<double> samples(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto index = static_cast<size_t>(i * step + 0.5);
    // With fewer images than samples the step stays 1 and the index is capped, so 3 images and n =
    // 5 give 0, 1, 2, 2, 2.
    samples[static_cast<size_t>(i)] = times[std::min(index, times.size() - 1)];
  }
  return samples;
}

// The line order is fixed: kind, number of times, ra, dec, then one Julian date for each time. Two
// times make six lines.
bool WriteRequestedArtSatJD(const std::string& path, int32_t kind, double ra, double dec,
                            const std::vector<double>& times) {
  std::string text = std::to_string(kind) + "\n" + std::to_string(times.size()) + "\n";
  text += Formatted("%.8f\n", ra) + Formatted("%.8f\n", dec);
  for (double t : times) {
    double jd = 0;
    UnixTimeToJD(&jd, t);
    text += Formatted("%.8f\n", jd);
  }
  return WriteText(path, text);
}

// The file starts with three switch lines, in the order custom, known, classified; element sets
// follow only when custom is on.
bool WriteRequestedObjectsFile(const std::string& path, int32_t kind) {
  std::string text;
  if (kind == kArtSatPropagate || kind == kArtSatViewer) {
    text = SwitchLine(true) + SwitchLine(false) + SwitchLine(false);
    // If the propagator file cannot be read, the request goes out with the three switches alone
    // and still counts as written.
    AppendFileBytes(GetTLEPropagatorFilePath(), &text);
  } else if (kind >= kArtSatHeatMap && kind <= kArtSatGnssCheck) {
    text = SwitchLine(false) + SwitchLine(true) + SwitchLine(false);
  } else {
    // The remaining kinds follow the saved match settings. Here a failure to write the custom list
    // ends the request.
    SETTINGS_ARTSAT_MATCH settings;
    LoadArtSatMatchSettings(&settings);
    text = SwitchLine(settings.matchCustom != 0) + SwitchLine(settings.matchKnown != 0) +
           SwitchLine(settings.matchClassified != 0);
    if (settings.matchCustom != 0) {
      std::string customPath;
      if (!WriteCustomMatchTLEs(&customPath, true)) return false;
      AppendFileBytes(customPath, &text);
    }
  }
  return WriteText(path, text);
}

bool WriteRequestedTLERefreshFile(const std::string& path, int32_t kind) {
  std::string source;
  if (kind == kArtSatRefresh) source = GetTLEPropagatorRequestPath("000-request-refresh.txt");
  if (kind == kArtSatGenerate || kind == kArtSatGnssCheck) source = GetTLEPropagatorRequestPath("000-request-tle-gen.txt");
  // Kinds without a template get the marker as text, "718" and a line end. If a kind has a
  // template that cannot be read, the function fails instead.
  if (source.empty()) return WriteText(path, std::to_string(kNoRequestMarker) + "\r\n");
  std::string bytes;
  return ReadTextFile(source, bytes) && WriteText(path, bytes);
}

bool WriteRequestedFiltersFile(const std::string& path, int32_t filterSlot) {
  std::string bytes;
  // Slots count from 1 and the files from 0, so slot 1 reads filter file 0.
  if (ReadTextFile(GetLookupFiltersPath(filterSlot - 1), bytes)) return WriteText(path, bytes);
  uint8_t marker[4];
  // The substitute is binary here, unlike the text marker in the refresh file: 718 is 0x2CE,
  // stored as the bytes CE 02 00 00.
  WriteLE<uint32_t>(marker, kNoRequestMarker);
  return WriteFileAtomic(path, marker);
}

bool ComputeArtSatPositions(ARTSAT_QUERY& query, ArtSatHost& host, FindOrbClient& client) {
  // Held until return, because each query uses the same file names in the work folder, for the
  // requests as well as the result.
  FindOrbWorkFolderLock lock;
  client.RefreshWorkFolder();
  const FindOrbServiceEnv& env = client.env();
  if (!PrepareWorkFolder()) {
    env.Status("Unable to create the work folder");
    return false;
  }
  double ra = 0, dec = 0;
  // Only a match query has a field centre; other kinds, and a match whose centre is not available,
  // send 0 and 0.
  if (query.kind == kArtSatMatch && !host.MatchFieldCentre(&ra, &dec)) ra = dec = 0;
  if (!client.WriteObserverInfo(true)) return false;
  // Refusing an empty list here is also what makes the front() call further down valid.
  if (query.timePoints.empty() ||
      !WriteRequestedArtSatJD(env.WorkFile(kRequestedJdFile), query.kind, ra, dec, query.timePoints)) {
    env.Status("Unable to create file of requested JD");
    return false;
  }
  if (!WriteRequestedObjectsFile(env.WorkFile(kRequestedObjectsFile), query.kind)) {
    env.Status("Unable to create file of requested objects");
    return false;
  }
  if (!WriteRequestedTLERefreshFile(env.WorkFile(kRequestedTleRefreshFile), query.kind)) {
    env.Status("Unable to create file of requested TLE refresh");
    return false;
  }
  if (!WriteRequestedFiltersFile(env.WorkFile(kRequestedFiltersFile), query.filterSlot)) {
    env.Status("Unable to create file of requested filters");
    return false;
  }
  if (!client.WriteContainer(kArtSatContainerKind, {kObserverInfoFile, kRequestedJdFile, kRequestedObjectsFile,
                                                    kRequestedTleRefreshFile, kRequestedFiltersFile})) {
    return false;
  }
  double firstJd = 0;
  UnixTimeToJD(&firstJd, query.timePoints.front());
  const FINDORB_REQUEST_INFO info{"", 0, static_cast<int>(query.timePoints.size()), kArtSatContainerKind, firstJd};
  if (!client.RunOnline(info)) return false;
  const std::string result = env.WorkFile(kFindOrbResultFile);
  if (query.kind == kArtSatHeatMap) {
    // A map of the wrong size is replaced by zeros; one of the right size goes to the loader with
    // its present values.
    if (query.heatMap.size() != kHeatMapCells) query.heatMap.assign(kHeatMapCells, 0);
    if (!LoadArtSatHeatMap(result, &query.heatMap)) {
      env.Status("Failed to load artsat heatmap file.");
      return false;
    }
  } else if (!LoadArtSatPositions(result, query.kind, &query.results)) {
    env.Status("Failed to load artsat positions file.");
    return false;
  }
  env.Status("ComputeArtSatPositions OK.");
  return true;
}
