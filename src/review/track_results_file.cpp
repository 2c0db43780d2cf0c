// Counting reviewed tracks and appending their line to the results file.
#include "review/track_results_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/app_data_paths.h"

namespace {

// Sorts a track list into eight counters and appends them as one comma-led text line to a file in
// the application-data folder. The counters pass as one array from the counting through the
// formatting to the append, so the order in the array is the order of the columns.
constexpr int kConfidenceHigh = 4;
constexpr int kConfidenceMedium = 3;
constexpr int kConfidenceLow = 2;

// 0 High, 1 Medium, 2 Low, 3 any other grade.
size_t ConfidenceClass(int32_t confidence) {
  switch (confidence) {
    case kConfidenceHigh: return 0;
    case kConfidenceMedium: return 1;
    case kConfidenceLow: return 2;
    default: return 3;
  }
}

struct ResultsFileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

TrackResultCounts CountTrackResults(const TrackList& tracks) {
  TrackResultCounts counts{};
  for (const auto& track : tracks) {
    if (!track) continue;
    const bool known = track->knownObject != nullptr && track->knownDistance < kKnownTrackMaxDistanceArcmin;
    // Known tracks use indices 0 to 3 and the others 4 to 7: a track without a match and with
    // confidence 3 lands at 4 + 1 = 5.
    ++counts[(known ? 0 : 4) + ConfidenceClass(track->confidence)];
  }
  return counts;
}

std::string TrackResultsLine(const TrackResultCounts& counts) {
  std::string line;
  for (const int count : counts) line += "," + std::to_string(count);
  return line + "\r\n";
}

std::string TrackResultsPath() { return GetAppDataDir() + "/track-results.txt"; }

bool AppendTrackResults(const std::string& path, const TrackResultCounts& counts, std::string* error) {
  const std::string line = TrackResultsLine(counts);
  std::unique_ptr<FILE, ResultsFileCloser> file(std::fopen(path.c_str(), "ab"));
  if (!file) {
    if (error) *error = "Unable to open '" + path + "' for appending: " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
  // release() takes the handle from the unique_ptr, so its closer does not close it a second time.
  // The result counts because buffered bytes may reach the file only here.
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) {
    if (error) *error = "Unable to write '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}
