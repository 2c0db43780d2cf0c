// CSV lists and track files of Z.A.Z.O. tracks.
#include "review/fast_track_exports.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/atomic_file_writer.h"
#include "core/format_text.h"
#include "image/img_data.h"
#include "orbits/obj_known.h"
#include "review/track_list_csv.h"
#include "tracking/track_file.h"

namespace {

// Writes tracks either as CSV lists or as track files, in both cases divided into all, known and
// unknown tracks. For CSV, WriteFastTrackCsvFiles divides the list once, FastTrackCsvText builds
// the whole text of a file in memory, and an atomic writer stores it. SaveFastTrackFiles instead
// gathers the first image's properties, the tracks and the caller's metadata in one TrackFile and
// leaves the dividing and writing to it.
std::string FastCsvBoundedText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The object columns with their leading commas.
std::string FastCsvObjectColumns(const FAST_TRACK& track) {
  // A satellite match wins over a known object when a track has both, so a row names one object
  // only.
  if (track.satNumber != nullptr) {
    const FastSatCandidateList* list = static_cast<const FastSatCandidateList*>(track.satCandidates);
    // The list's first entry is the best match; without a list the distance is written as 0.
    const double separation = list != nullptr && !list->empty() ? list->front().separation : 0.0;
    const std::string name = track.satName != nullptr ? FastCsvBoundedText(track.satName, kFastSatTextSize) : "";
    return "," + CsvTextField(FastCsvBoundedText(track.satNumber, kFastSatTextSize)) + "," + CsvTextField(name) +
           FormatText(",%f", separation);
  }
  if (track.knownObject != nullptr) {
    const OBJ_KNOWN& object = *track.knownObject;
    return "," + CsvTextField(FastCsvBoundedText(object.number, sizeof object.number)) + "," +
           CsvTextField(FastCsvBoundedText(object.name, sizeof object.name)) +
           FormatText(",%f", track.knownObjectDistance);
  }
  // Three empty fields keep the row at the header's ten columns, so X, Y, score and conf stay in
  // place.
  return ",,,";
}

bool WriteFastCsvFile(const std::string& path, const std::vector<const FAST_TRACK*>& tracks) {
  AtomicFileWriter writer(path);
  if (!writer.IsOpen()) return false;
  const std::string text = FastTrackCsvText(tracks);
  // The commit is reached only after a complete write, so a failed write is never committed.
  return writer.Write(text.data(), text.size()) && writer.Commit();
}

}  // namespace

std::string FastTrackCsvText(const std::vector<const FAST_TRACK*>& tracks) {
  std::string text = "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,score,conf\r\n";
  for (size_t i = 0; i < tracks.size(); ++i) {
    const FAST_TRACK& track = *tracks[i];
    // Rows are numbered by position in the list passed in, not by a number stored in the track:
    // the third track of the full list can be row 1 of the known list.
    text += FormatText("%i", static_cast<int>(i) + 1);
    text += FormatText(",%f,%f", track.speed, track.pa);
    text += FastCsvObjectColumns(track);
    text += FormatText(",%i", track.startX) + FormatText(",%i", track.startY);
    text += FormatText(",%f", track.score) + FormatText(",%i", track.confidence);
    text += "\r\n";
  }
  return text;
}

bool WriteFastTrackCsvFiles(const FastTrackList& tracks, const std::string& pathAll, const std::string& pathKnown,
                            const std::string& pathUnknown, int count) {
  std::vector<const FAST_TRACK*> all, known, unknown;
  SplitFastTracksByMatch(tracks, &all, &known, &unknown, count);
  // An empty path skips its file. The first failure ends the run, so when the known list fails,
  // the full list is already stored and the unknown one is not tried.
  if (!pathAll.empty() && !WriteFastCsvFile(pathAll, all)) return false;
  if (!pathKnown.empty() && !WriteFastCsvFile(pathKnown, known)) return false;
  if (!pathUnknown.empty() && !WriteFastCsvFile(pathUnknown, unknown)) return false;
  return true;
}

bool SaveFastTrackFiles(const FastTrackList& tracks, const CImgData& first, const FastTrackFileSave& save,
                        std::string* error) {
  TrackFile file;
  // Negative counts become 0 before the cast; -1 would otherwise turn into 4294967295. Width and
  // height below get the same treatment.
  file.SetNumImages(static_cast<uint32_t>(std::max(save.imageCount, 0)));
  file.SetThreshold(first.GetThreshold());
  file.SetMinThreshold(first.GetMinThreshold());
  file.SetSensitivity(first.GetSensitivity());
  file.SetStartTime(first.GetObsTime());
  file.SetExposure(first.GetExposure());
  file.SetWidth(static_cast<uint32_t>(std::max(first.GetWidth(), 0)));
  file.SetHeight(static_cast<uint32_t>(std::max(first.GetHeight(), 0)));
  // The plate solution is optional, and its pointer is dereferenced only when the image reports
  // one.
  if (first.HasWCS()) file.SetWCS(*first.GetWCS());
  file.SetMetadata(save.metadata);
  file.SetFastTracks(tracks);
  file.SetFileNames(save.imageFileNames);
  file.SetChecksum(save.checksum);
  return file.SaveFastSplit(save.pathAll, save.pathKnown, save.pathUnknown, *error, save.count);
}
