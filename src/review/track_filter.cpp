// Track filters: the rule and the settings file.
#include "review/track_filter.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "core/settings_file.h"
#include "tracking/img_track.h"

namespace {

// label, created, criteria count
constexpr size_t kFilterHeadBytes = kTrackFilterLabelBytes + sizeof(int64_t) + sizeof(int32_t);

std::string TrackFilterPath() { return GetAppDataDir() + "/" + kTrackFilterFileName; }

// Both bounds are inclusive. An attribute outside the known ones is never in range, so an Exclude
// criterion on it hides nothing and an Include criterion hides every track.
bool InRange(const TRACK_FILTER_CRITERION& c, const IMG_TRACK& track) {
  switch (c.attribute) {
    case kTrackFilterSpeed: return c.min <= track.speed && track.speed <= c.max;
    case kTrackFilterPA:
      // min >= max is a range through 0 degrees; equal bounds match every angle.
      if (c.min < c.max) return c.min <= track.pa && track.pa <= c.max;
      // With min 350 and max 10, angle 355 passes the first test and 5 the second, while 180 fails
      // both.
      return track.pa >= c.min || track.pa <= c.max;
    case kTrackFilterX: return c.min <= track.x && track.x <= c.max;
    case kTrackFilterY: return c.min <= track.y && track.y <= c.max;
    case kTrackFilterConfidence: {
      // Shifts the track's confidence down by one to the criterion's levels: 0 and 1 both become
      // level 0 (None), and 3 becomes level 2 (Medium).
      const int level = track.confidence > 0 ? track.confidence - 1 : 0;
      return c.confidenceMin <= level && level <= c.confidenceMax;
    }
    default: return false;
  }
}

}  // namespace

bool IsNumericTrackFilterAttribute(int32_t attribute) {
  return attribute == kTrackFilterSpeed || attribute == kTrackFilterPA || attribute == kTrackFilterX ||
         attribute == kTrackFilterY;
}

const TRACK_FILTER* FindTrackFilter(const std::vector<TRACK_FILTER>& filters, int position) {
  if (position < 0 || static_cast<size_t>(position) >= filters.size()) return nullptr;
  return &filters[static_cast<size_t>(position)];
}

// The const view picks the other overload; without it this function would call itself forever.
// Casting const away is valid because the caller's vector is not const.
TRACK_FILTER* FindTrackFilter(std::vector<TRACK_FILTER>& filters, int position) {
  return const_cast<TRACK_FILTER*>(FindTrackFilter(std::as_const(filters), position));
}

// The first criterion that hides the track decides, so a track must lie inside every Include range
// and outside every Exclude range to stay visible. A filter without criteria hides nothing, and a
// type other than Exclude acts as Include.
bool TrackFilterHides(const TRACK_FILTER& filter, const IMG_TRACK& track) {
  for (const auto& criterion : filter.criteria) {
    const bool inRange = InRange(criterion, track);
    if (criterion.type == kTrackFilterExclude ? inRange : !inRange) return true;
  }
  return false;
}

// The order and width of these writes must match the reads in TrackFilterFileBody's counterpart,
// ParseTrackFilterFileBody. A filter's row number and mark are not written, so they come back as
// 0.
std::vector<uint8_t> TrackFilterFileBody(const TRACK_FILTER_SETTINGS& settings) {
  ByteWriter out;
  out.WriteRecord(settings.edit);
  out.Write<int32_t>(settings.current);
  out.Write<uint8_t>(settings.active);
  out.Write<int32_t>(static_cast<int32_t>(settings.filters.size()));
  for (const auto& filter : settings.filters) {
    // The zeroed buffer and the copy limit of one byte less keep a terminator behind even the
    // longest label.
    char label[kTrackFilterLabelBytes] = {};
    std::memcpy(label, filter.label.data(), std::min(filter.label.size(), kTrackFilterLabelBytes - 1));
    out.WriteBytes(label, sizeof label);
    out.Write<int64_t>(filter.created);
    out.Write<int32_t>(static_cast<int32_t>(filter.criteria.size()));
    for (const auto& criterion : filter.criteria) out.WriteRecord(criterion);
  }
  return out.Take();
}

bool ParseTrackFilterFileBody(std::span<const uint8_t> body, TRACK_FILTER_SETTINGS& settings) {
  ByteReader in(body);
  TRACK_FILTER_SETTINGS read;
  int32_t count = 0;
  if (!in.ReadRecord(read.edit) || !in.Read(read.current) || !in.Read(read.active) || !in.Read(count)) return false;
  // A filter takes at least 268 bytes (256 + 8 + 4), so 1000 bytes left allow a count of 3 at
  // most. Dividing avoids an overflowing product, and the test precedes the resize so that a
  // damaged count cannot force a huge allocation.
  if (count < 0 || static_cast<size_t>(count) > in.Remaining() / kFilterHeadBytes) return false;
  read.filters.resize(static_cast<size_t>(count));
  for (auto& filter : read.filters) {
    char label[kTrackFilterLabelBytes];
    int32_t criteria = 0;
    if (!in.ReadBytes(label, sizeof label) || !in.Read(filter.created) || !in.Read(criteria)) return false;
    // The length is capped, so a label field without a terminator is not read past its end.
    filter.label.assign(label, strnlen(label, kTrackFilterLabelBytes - 1));
    // Same bound for criteria of 40 bytes each: 100 bytes left allow two.
    if (criteria < 0 || static_cast<size_t>(criteria) > in.Remaining() / sizeof(TRACK_FILTER_CRITERION)) return false;
    filter.criteria.resize(static_cast<size_t>(criteria));
    for (auto& criterion : filter.criteria) in.ReadRecord(criterion);
  }
  // Reached only after every read that can reject the body, which keeps the caller's settings
  // intact on failure.
  settings = std::move(read);
  return true;
}

bool LoadTrackFilterSettings(TRACK_FILTER_SETTINGS& settings) {
  settings = TRACK_FILTER_SETTINGS{};
  const std::string path = TrackFilterPath();
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // A file shorter than the version word would make the subtraction below wrap round to a huge
  // size.
  if (error || size < sizeof(uint32_t)) return false;
  uint32_t version = 0;
  std::vector<uint8_t> body;
  if (!ReadSettingsBlob(path, static_cast<size_t>(size) - sizeof(uint32_t), version, body)) return false;
  if (version != kTrackFilterVersion) return false;
  return ParseTrackFilterFileBody(body, settings);
}

bool SaveTrackFilterSettings(const TRACK_FILTER_SETTINGS& settings) {
  const std::vector<uint8_t> body = TrackFilterFileBody(settings);
  return WriteSettingsBlob(TrackFilterPath(), kTrackFilterVersion, body.data(), body.size());
}
