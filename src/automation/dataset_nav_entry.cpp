// Reading an auto-run output folder into a DATASET_NAV_ENTRY, and writing its "status.txt".
#include "automation/dataset_nav_entry.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "core/atomic_file_writer.h"
#include "reports/obs_file_reader.h"
#include "review/track_list_csv.h"

namespace {

// Builds a DATASET_NAV_ENTRY from the files of an auto-run output folder. LoadDatasetEntry hands
// one entry through the readers in order: the done file's summary lines, the status file, the
// three track lists, and last the observations, which are read only when the summary gave no
// complete field centre. A file that cannot be read leaves its fields alone, so a partly filled
// folder still gives an entry. UpdateKnownUnknown later sums the confidence counts taken from the
// track lists, and WriteStatusFile stores the status for the next load.
constexpr size_t kMaxTargetName = 103;

double NavLeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

int32_t NavLeadingInteger(const std::string& text) {
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

bool NavHasLetterOrDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

void ApplyNavSummaryLine(DATASET_NAV_ENTRY& e, const std::string& line) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return;
  const std::string key = line.substr(0, eq);
  std::string value = line.substr(eq + 1);
  // The file is read in binary and getline removes only the LF, so the CR of a CRLF line end is
  // cut here.
  if (const size_t end = value.find_first_of("\r\n"); end != std::string::npos) value.resize(end);
  struct NumberKey {
    const char* key;
    double DATASET_NAV_ENTRY::*field;
    bool DATASET_NAV_ENTRY::*flag;
  };
  // Each row ties a key to its value and its flag through member pointers, so a further numeric
  // key needs just a row.
  static const NumberKey numbers[] = {
      {"DATE_OBS", &DATASET_NAV_ENTRY::dateObs, &DATASET_NAV_ENTRY::hasDateObs},
      {"WIDTH_ARCMIN", &DATASET_NAV_ENTRY::widthArcmin, &DATASET_NAV_ENTRY::hasWidth},
      {"HEIGHT_ARCMIN", &DATASET_NAV_ENTRY::heightArcmin, &DATASET_NAV_ENTRY::hasHeight},
      {"DIAG_ARCMIN", &DATASET_NAV_ENTRY::diagArcmin, &DATASET_NAV_ENTRY::hasDiag},
      {"CTR_RA", &DATASET_NAV_ENTRY::centreRa, &DATASET_NAV_ENTRY::hasCentreRa},
      {"CTR_DE", &DATASET_NAV_ENTRY::centreDec, &DATASET_NAV_ENTRY::hasCentreDec},
      {"PLT_RES", &DATASET_NAV_ENTRY::plateRes, &DATASET_NAV_ENTRY::hasPlateRes},
      {"LIM_MAG", &DATASET_NAV_ENTRY::limMag, &DATASET_NAV_ENTRY::hasLimMag},
      {"FWHM", &DATASET_NAV_ENTRY::fwhm, &DATASET_NAV_ENTRY::hasFwhm},
  };
  for (const NumberKey& k : numbers) {
    if (key == k.key) {
      e.*k.field = NavLeadingNumber(value);
      // The flag says that the key was present; a value without digits still sets it and reads as
      // 0.
      e.*k.flag = true;
      return;
    }
  }
  if (key == "PROC_TIME") {
    e.procTime = NavLeadingInteger(value);
    e.hasProcTime = true;
  } else if (key == "T_OBS_ID") {
    e.obsId = NavLeadingInteger(value);
    e.hasObsId = true;
  } else if (key == "TAR_NAME") {
    e.targetName = value.substr(0, kMaxTargetName);
  } else if (key == "FAST_TRACKER") {
    // Tests the start of the value only, and any other text leaves the field as it is.
    if (value.rfind("YES", 0) == 0) e.fastTracker = true;
  }
}

// Status 1 for 23, 2 for 24, read from the first two characters; anything else keeps `status`.
void ReadNavStatusFile(DATASET_NAV_ENTRY& e) {
  std::ifstream in(e.path + "/" + kDatasetStatusFile, std::ios::binary);
  if (!in) return;
  std::string line;
  std::getline(in, line);
  const int value = std::atoi(line.substr(0, 2).c_str());
  // This runs after the done file has set status 1, so a 24 here raises that to 2.
  if (value == kStatusFileReady) e.status = 1;
  if (value == kStatusFileReviewed) e.status = 2;
}

void ReadNavTrackList(DATASET_NAV_ENTRY& e, int list) {
  std::vector<std::vector<std::string>> lines;
  // Returning here leaves listLoaded false for this list, which UpdateKnownUnknown depends on.
  if (!ReadCsvFile(e.path + "/" + kDatasetTrackListFiles[list], &lines)) return;
  std::vector<DATASET_NAV_TRACK>& tracks = e.trackLists[list];
  // Row 0 is skipped as the heading.
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string>& f = lines[i];
    // The columns up to f[9] are read below, so a shorter row has to be dropped first.
    if (f.size() < 10) continue;
    DATASET_NAV_TRACK t;
    t.trackNo = NavLeadingInteger(f[0]);
    t.speed = NavLeadingNumber(f[1]);
    t.pa = NavLeadingNumber(f[2]);
    const std::string number = UnguardCsvText(f[3]);
    const std::string name = UnguardCsvText(f[4]);
    t.objNumber = NavHasLetterOrDigit(number) ? number : "---";
    t.objName = NavHasLetterOrDigit(name) ? name : "---";
    t.known = NavHasLetterOrDigit(name) || NavHasLetterOrDigit(number);
    t.conf = NavLeadingInteger(f[9]);
    tracks.push_back(std::move(t));
  }
  // Highest confidence first; the stable sort keeps tracks of equal confidence in file order.
  std::stable_sort(tracks.begin(), tracks.end(),
                   [](const DATASET_NAV_TRACK& a, const DATASET_NAV_TRACK& b) { return a.conf > b.conf; });
  for (int g = 0; g < 4; ++g) {
    // Groups 0 to 3 stand for confidence 4 down to 1; a track with another value stays in the list
    // but is not counted.
    const int cls = 4 - g;
    e.confCounts[g][list] = static_cast<int32_t>(
        std::count_if(tracks.begin(), tracks.end(), [cls](const DATASET_NAV_TRACK& t) { return t.conf == cls; }));
    // Set even when the list has no tracks, so an empty list counts as loaded with zeros.
    e.listLoaded[g][list] = true;
  }
}

// The field centre from the generated observations: the RA range is taken across 0/360 when the
// values on both sides of 180 lie closer that way.
void ReadNavFieldCentre(DATASET_NAV_ENTRY& e) {
  ObsFileLineList obs;
  if (!ReadObservationFile(e.path + "/" + kDatasetObsFile, obs)) return;
  // A date from the summary wins over the time of the first observation.
  if (!e.hasDateObs && !obs.empty()) {
    e.dateObs = static_cast<double>(obs.front()->unixTime);
    e.hasDateObs = true;
  }
  bool haveLow = false, haveHigh = false;
  double lowMin = 0, lowMax = 0, highMin = 0, highMax = 0, decMin = 0, decMax = 0;
  for (size_t i = 0; i < obs.size(); ++i) {
    // The added 720 turns a negative angle positive before fmod, so -10 becomes 350.
    const double ra = std::fmod(obs[i]->ra + 720.0, 360.0);
    const double dec = obs[i]->dec;
    if (i == 0 || dec < decMin) decMin = dec;
    if (i == 0 || dec > decMax) decMax = dec;
    if (ra < 180) {
      lowMin = haveLow ? std::min(lowMin, ra) : ra;
      lowMax = haveLow ? std::max(lowMax, ra) : ra;
      haveLow = true;
    } else {
      highMin = haveHigh ? std::min(highMin, ra) : ra;
      highMax = haveHigh ? std::max(highMax, ra) : ra;
      haveHigh = true;
    }
  }
  double start = 0, end = 0;
  if (haveLow && haveHigh) {
    // With values 170 and 190 the distance is 20, so the range runs straight from 170 to 190. With
    // 350 to 359 and 1 to 2 it is 358, so the range starts at 350 and ends at 2.
    if (highMax - lowMin < 180) {
      start = lowMin;
      end = highMax;
    } else {
      start = highMin;
      end = lowMax;
    }
  } else if (haveHigh) {
    start = highMin;
    end = highMax;
  } else if (haveLow) {
    start = lowMin;
    end = lowMax;
  }
  double span = end - start;
  // A range across 0 comes out negative: 2 - 350 = -348 becomes 12, and the centre below is 350 +
  // 6 = 356.
  if (span < 0) span += 360;
  e.centreRa = std::fmod(start + span / 2 + 720, 360);
  e.centreDec = (decMin + decMax) / 2;
  // Both coordinates are replaced together, even if the summary had given one of them.
  e.hasCentreRa = true;
  e.hasCentreDec = true;
}

}  // namespace

std::unique_ptr<DATASET_NAV_ENTRY> LoadDatasetEntry(const std::string& outputFolder) {
  auto e = std::make_unique<DATASET_NAV_ENTRY>();
  e->path = outputFolder;
  // The done file's presence alone gives status 1, whatever its lines hold.
  if (std::ifstream done(outputFolder + "/" + kDatasetDoneFile, std::ios::binary); done) {
    std::string line;
    while (std::getline(done, line)) ApplyNavSummaryLine(*e, line);
    e->status = 1;
  }
  ReadNavStatusFile(*e);
  for (int list = 0; list < 3; ++list) ReadNavTrackList(*e, list);
  if (!(e->hasCentreRa && e->hasCentreDec)) ReadNavFieldCentre(*e);
  return e;
}

void UpdateKnownUnknown(DATASET_NAV_ENTRY& e, int minConfidence) {
  // ReadNavTrackList sets all four groups of a list together, so group 0 answers for the rest.
  // Until both lists are there, the earlier counts and flags stay.
  if (!e.listLoaded[0][1] || !e.listLoaded[0][2]) return;
  e.knownValid = true;
  e.unknownValid = true;
  e.knownCount = 0;
  e.unknownCount = 0;
  for (int g = 0; g < 4; ++g) {
    // With minConfidence 3, groups 0 and 1 (confidence 4 and 3) are summed and the other two
    // skipped.
    if (4 - g < minConfidence) continue;
    e.knownCount += e.confCounts[g][1];
    e.unknownCount += e.confCounts[g][2];
  }
}

void WriteStatusFile(const DATASET_NAV_ENTRY& e) {
  // Any other status is written as 0, which ReadNavStatusFile matches to neither code.
  const int value = e.status == 2 ? kStatusFileReviewed : e.status == 1 ? kStatusFileReady : 0;
  const std::string text = std::to_string(value) + "\r\n";
  AtomicFileWriter writer(e.path + "/" + kDatasetStatusFile);
  // Commit is reached only once the whole text has been written.
  if (writer.IsOpen() && writer.Write(text.data(), text.size())) writer.Commit();
}
