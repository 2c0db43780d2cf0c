// Evaluating one pair of the observation linker and keeping the best links.
#include "reports/obs_linker_eval.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/time_utils.h"
#include "image/value_list_stats.h"
#include "orbits/findorb_observations.h"
#include "orbits/local_find_orb.h"
#include "reports/mpc80_file.h"

namespace {

constexpr int64_t kLinkerMatchSeconds = 5;
constexpr const char* kLinkerTrackId = "TRK0001";

// The largest and the median linkResMax of the matched observations.
void MatchedResidualStats(const LINKER_OBJECT& object, double* largest, double* median) {
  // Unmatched observations are left out by their flag, so the -1 that ResetLinkFields stores in
  // linkResMax cannot enter the statistics. The empty case needs its own branch because
  // max_element would return end(), which must not be dereferenced.
  ValueList values;
  for (const auto& obs : object.observations) {
    if (obs->linkMatched != 0) values.push_back(obs->linkResMax);
  }
  *largest = values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
  ListMedian(values, median);
}

// False means the file could not be opened. An empty file still returns true with no residuals
// added, and the pair is then refused by MatchLinkerObject, which finds nothing to match.
bool ReadLinkerResiduals(const std::string& path, ResidualLines* residuals) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    // The cut comes before the line end is stripped, so an overlong line is parsed without its
    // tail instead of being skipped.
    if (line.size() > 4095) line.resize(4095);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    ParseResidualLine(line, kLinkerTrackId, residuals);
  }
  return true;
}

bool LinkerStationsMatch(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

}  // namespace

// The observations are cloned one by one, so the match fields written during an evaluation stay in
// the copy and the source object is not changed. Because links start empty, whatever EvaluatePair
// records on a copy of B comes from that evaluation alone.
LINKER_OBJECT CopyLinkerObject(const LINKER_OBJECT& object) {
  LINKER_OBJECT copy;
  copy.observations.reserve(object.observations.size());
  for (const auto& obs : object.observations) copy.observations.push_back(std::make_unique<OBS_FILE_LINE>(*obs));
  copy.path = object.path;
  copy.name = object.name;
  return copy;
}

void ResetLinkFields(LINKER_OBJECT& object) {
  for (auto& obs : object.observations) {
    obs->linkMatched = 0;
    obs->linkResRA = 0.0;
    obs->linkResDec = 0.0;
    obs->linkResMax = -1.0;
  }
}

// False covers two cases: no observation matched, or the matched residuals are all exactly 0. An
// observation without a matching line keeps the fields it had, so leftovers of an earlier pair
// must be cleared with ResetLinkFields beforehand. Residual lines are not used up, so one line may
// serve several observations.
bool MatchLinkerObject(LINKER_OBJECT& object, const ResidualLines& residuals) {
  bool allZero = true;
  for (auto& obs : object.observations) {
    // Flooring drops the fraction, so 59.9 s becomes 59; rounding would give 60, which is outside
    // the minute.
    const int64_t t = MakeUnixTime(obs->year, obs->month, obs->day, obs->hour, obs->minute,
                                   static_cast<int>(std::floor(obs->second)));
    for (const FINDORB_RESIDUAL_LINE& r : residuals) {
      if (std::llabs(r.time - t) > kLinkerMatchSeconds || !LinkerStationsMatch(r.station, obs->stn)) continue;
      obs->linkMatched = 1;
      obs->linkResRA = r.ra_residual;
      obs->linkResDec = r.dec_residual;
      // The larger absolute component stands for the observation: residuals of 0.3 and -0.7 give
      // 0.7.
      obs->linkResMax = std::max(std::fabs(r.ra_residual), std::fabs(r.dec_residual));
      if (obs->linkResMax != 0.0) allZero = false;
      break;
    }
  }
  return !allZero;
}

// A file that cannot be opened makes the first getline fail, so the loop is skipped and q stays 0.
double ReadLinkerElementsQ(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  double q = 0.0;
  for (std::string line; std::getline(in, line);) {
    const size_t end = line.find_first_of("\r\n");
    if (end != std::string::npos) line.resize(end);
    std::istringstream tokens(line);
    std::string first, second;
    // There is no break, so a later "q" line overrides an earlier one. The token must stand alone:
    // "q 1.25" gives 1.25, while "q=1.25" is one token and is ignored. A second token that is not
    // a number gives 0.
    if (tokens >> first >> second && first == "q") q = std::strtod(second.c_str(), nullptr);
  }
  return q;
}

// The worse object decides, so a good fit of one cannot hide a poor fit of the other. With medians
// 0.4 and 0.6 and maxima 0.9 and 0.8, the link gets Res_Median 0.6 and Res_Max 0.9, taken from
// different objects.
LINKER_LINK RateLinkerPair(const LINKER_OBJECT& a, const LINKER_OBJECT& b, double q) {
  double maxA = 0, medianA = 0, maxB = 0, medianB = 0;
  MatchedResidualStats(a, &maxA, &medianA);
  MatchedResidualStats(b, &maxB, &medianB);
  LINKER_LINK link;
  link.pathA = a.path;
  link.nameA = a.name;
  link.q = q;
  link.Res_Median = std::max(medianA, medianB);
  link.Res_Max = std::max(maxA, maxB);
  return link;
}

bool EvalLink(const std::string& mergedPath, LINKER_OBJECT& a, LINKER_OBJECT& b, const LINKER_THREAD& worker,
              const std::string& programPath) {
  if (!CopyObservationsToFindOrb(worker.sandbox, mergedPath)) {
    MessageBox("Error",
               "EvalLink(...):\r\nUnable to copy observations to FindOrb directory\r\nVerify path in "
               "Settings->FindOrb",
               MessageBoxStyle::kCritical);
    return false;
  }
  if (LaunchLocalFindOrb(programPath, worker.sandbox, kFindOrbKindResiduals, 0, 1, worker.timeoutMs) != 0) {
    return false;
  }
  ResidualLines residuals;
  if (!ReadLinkerResiduals(worker.sandbox + "/000_resids.txt", &residuals)) return false;
  // When A does not match, B is not tried and keeps its reset fields.
  return MatchLinkerObject(a, residuals) && MatchLinkerObject(b, residuals);
}

bool EvaluatePair(LINKER_OBJECT& a, LINKER_OBJECT& b, const LINKER_THREAD& worker, const std::string& programPath) {
  // The reset covers b alone; the match fields of a are used as the caller left them.
  ResetLinkFields(b);
  CreateDir(worker.sandbox);
  const std::string merged = worker.sandbox + "/merged_obs.txt";
  // Both writes pass the same designation, so the orbit program fits the two sets of observations
  // as one body.
  if (!WriteMPC1992File(merged, a.observations, false, true, true, kLinkerMergedDesignation)) return false;
  WriteMPC1992File(merged, b.observations, true, true, true, kLinkerMergedDesignation);
  if (!EvalLink(merged, a, b, worker, programPath)) return false;
  const double q = ReadLinkerElementsQ(worker.sandbox + "/elements.txt");
  b.links.push_back(RateLinkerPair(a, b, q));
  return true;
}

// While there are fewer than five links they are simply appended, so the list may be unsorted
// until the sixth arrives; the sort before the comparison makes back() the worst link. With
// medians 0.2 to 0.6 kept, a new 0.7 is dropped, while a new 0.6 replaces the old 0.6.
void MergeBestLinks(LINKER_OBJECT& object, const LINKER_LINK& link) {
  const auto byMedian = [](const LINKER_LINK& l, const LINKER_LINK& r) { return l.Res_Median < r.Res_Median; };
  if (object.links.size() < kLinkerKeptLinks) {
    object.links.push_back(link);
    return;
  }
  std::stable_sort(object.links.begin(), object.links.end(), byMedian);
  if (link.Res_Median > object.links.back().Res_Median) return;
  object.links.back() = link;
  std::stable_sort(object.links.begin(), object.links.end(), byMedian);
}

std::vector<LinkerResult> CollectLinkerResults(std::vector<LINKER_OBJECT>& setB) {
  std::vector<LinkerResult> results;
  for (LINKER_OBJECT& b : setB) {
    // Needed even after MergeBestLinks, which leaves a list of up to five links in order of
    // arrival.
    std::stable_sort(b.links.begin(), b.links.end(),
                     [](const LINKER_LINK& l, const LINKER_LINK& r) { return l.Res_Median < r.Res_Median; });
    int rank = 1;
    for (const LINKER_LINK& link : b.links) {
      results.push_back({link.pathA, link.nameA, b.path, b.name, link.q, link.Res_Median, link.Res_Max, rank++});
    }
  }
  return results;
}
