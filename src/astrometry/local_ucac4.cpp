/*
 * Finds UCAC4 stars for an image in three steps that share a box and a buffer of raw records.
 * MakeUcac4Box turns a field in degrees into zone numbers, south-pole distance limits and one or
 * two RA ranges in milliarcseconds. ExtractUcac4Stars searches the zone files with that box and
 * copies matching records unchanged into the buffer, narrowing the search by the index file when
 * there is one. AddUcac4Records then decodes the buffer, applies the magnitude range and the exact
 * image test, and calls the sink. The search relies on the records of a zone being sorted by RA.
 */
#include "astrometry/local_ucac4.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "astrometry/catalog_cells.h"
#include "astrometry/settings_starcatalog.h"
#include "core/little_endian.h"

namespace {

constexpr int64_t kMasPerDegreeU4 = 3600000;
constexpr int64_t kFullCircleMas = 360 * kMasPerDegreeU4;
constexpr size_t kUcac4Block = 400;
constexpr double kApassCap = 19.0;
constexpr double kUcac4DegToRad = 3.14159265358979323846 / 180.0;

int64_t RecordRa(const uint8_t* r) { return ReadLE<int32_t>(r); }

// One zone file opened for record-wise reads.
class Ucac4Zone {
 public:
  explicit Ucac4Zone(const std::string& path) : m_file(path, std::ios::binary) {
    if (m_file) {
      m_file.seekg(0, std::ios::end);
      // An incomplete last record is not counted, and a file that did not open keeps a count of 0.
      m_count = static_cast<int64_t>(m_file.tellg()) / static_cast<int64_t>(kUcac4RecordSize);
    }
  }
  int64_t Count() const { return m_count; }
  bool Read(int64_t first, size_t count, std::vector<uint8_t>* out) {
    out->resize(count * kUcac4RecordSize);
    // An earlier short read leaves the stream in a failed state in which seeking and reading do
    // nothing, so the state is reset first.
    m_file.clear();
    m_file.seekg(first * static_cast<int64_t>(kUcac4RecordSize));
    m_file.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(out->size()));
    // After a short read the buffer still has its full requested size, so its content must not be
    // used when this is false.
    return static_cast<size_t>(m_file.gcount()) == out->size();
  }
  // The RA of one record; -1 when it cannot be read.
  int64_t RaAt(int64_t n) {
    std::vector<uint8_t> one;
    return Read(n, 1, &one) ? RecordRa(one.data()) : -1;
  }

 private:
  std::ifstream m_file;
  int64_t m_count = 0;
};

std::string FindUcac4File(const std::string& folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    if (std::ifstream(path, std::ios::binary)) return path;
  }
  return std::string();
}

// First record and count of a zone's RA bin from the index.
bool ReadUcac4IndexLine(std::ifstream& index, int zone, int bin, int64_t* first, int64_t* count) {
  // The one index stream serves many lookups; without the reset, one that hit the end of the file
  // would make later ones fail.
  index.clear();
  index.seekg(Ucac4IndexLineOffset(zone, bin));
  unsigned long a = 0, b = 0;
  if (!(index >> a >> b)) return false;
  *first = static_cast<int64_t>(a);
  *count = static_cast<int64_t>(b);
  return true;
}

// Appends the records of [first, end) whose RA lies in [raLow, raHigh] and whose south-pole
// distance lies strictly inside the box. A binary search finds the first RA; then blocks of 400.
bool CollectUcac4Range(Ucac4Zone& zone, int64_t first, int64_t end, int64_t raLow, int64_t raHigh,
                       const UCAC4_BOX& box, std::vector<uint8_t>* out) {
  // Lower-bound search: lo ends at the first record with RA not below raLow, or at end. With RAs
  // 10, 20, 20, 30 and raLow 20, hi goes from 4 to 2 to 1, then lo becomes 1, the first of the
  // equal values.
  int64_t lo = first, hi = end;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    const int64_t ra = zone.RaAt(mid);
    if (ra < 0) return false;
    if (ra < raLow) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  std::vector<uint8_t> block;
  for (int64_t n = lo; n < end;) {
    const size_t take = static_cast<size_t>(std::min<int64_t>(kUcac4Block, end - n));
    if (!zone.Read(n, take, &block)) return false;
    for (size_t k = 0; k < take; ++k) {
      const uint8_t* r = block.data() + k * kUcac4RecordSize;
      // Records are in RA order, so nothing after this one can match and the rest of the zone need
      // not be read.
      if (RecordRa(r) > raHigh) return true;
      const int64_t spd = ReadLE<int32_t>(r + 4);
      // A south-pole distance equal to a limit is excluded, while RA limits are included. A record
      // whose 32-bit word at byte 30 is zero is dropped as well.
      if (spd > box.spdLow && spd < box.spdHigh && ReadLE<uint32_t>(r + 30) != 0) {
        out->insert(out->end(), r, r + kUcac4RecordSize);
      }
    }
    n += static_cast<int64_t>(take);
  }
  return true;
}

}  // namespace

long Ucac4IndexLineOffset(int zone, int bin) {
  // The first line of a zone is six characters longer than the 21 of the others, so bin 1 starts
  // at 27 and bin 2 at 48 from the start of the zone. Bin 0 needs its own case because it starts
  // at 0.
  return (zone - 1) * kUcac4IndexZoneChars + (bin > 0 ? 6 + 21L * bin : 0);
}

UCAC4_BOX MakeUcac4Box(double ra, double dec, double width, double height) {
  UCAC4_BOX box;
  const double decLow = std::max(dec - height / 2, -90.0), decHigh = std::min(dec + height / 2, 90.0);
  box.spdLow = std::llround((decLow + 90) * kMasPerDegreeU4);
  box.spdHigh = std::llround((decHigh + 90) * kMasPerDegreeU4);
  // Zones are 0.2 degrees high and count from 1 at the south pole: Dec 12.1 gives 102.1 / 0.2 =
  // 510.5, hence zone 511. Dec 90 would give 901, which the clamp takes back to the last zone.
  box.zoneFirst = std::clamp(static_cast<int>((decLow + 90) / 0.2) + 1, 1, kUcac4ZoneCount);
  box.zoneLast = std::clamp(static_cast<int>((decHigh + 90) / 0.2) + 1, 1, kUcac4ZoneCount);
  // RA circles shrink towards the poles, so the edge farthest from the equator needs the widest RA
  // range. A width of 1 degree with an edge at Dec 60 gives 0.5 / 0.5 = 1 degree on each side. At
  // a pole the cosine is almost 0, and 360 selects the full circle instead of dividing.
  const double edge = std::max(std::fabs(decLow), std::fabs(decHigh));
  const double cosEdge = std::cos(edge * kUcac4DegToRad);
  const double halfWidth = cosEdge > 1e-6 ? width / 2 / cosEdge : 360.0;
  if (halfWidth >= 180.0) {
    box.ra.push_back({0, kFullCircleMas});
    return box;
  }
  const int64_t low = std::llround((ra - halfWidth) * kMasPerDegreeU4);
  const int64_t high = std::llround((ra + halfWidth) * kMasPerDegreeU4);
  // Across RA 0 the search runs on both sides.
  if (low < 0) {
    // For RA 0.2 and a half width of 0.5, low is -1080000, giving the ranges 1294920000 ...
    // 1296000000 and 0 ... 2520000.
    box.ra.push_back({low + kFullCircleMas, kFullCircleMas});
    box.ra.push_back({0, high});
  } else if (high > kFullCircleMas) {
    box.ra.push_back({low, kFullCircleMas});
    box.ra.push_back({0, high - kFullCircleMas});
  } else {
    box.ra.push_back({low, high});
  }
  return box;
}

bool ExtractUcac4Stars(const std::string& folder, const UCAC4_BOX& box, std::vector<uint8_t>* records,
                       std::string* error) {
  records->clear();
  const std::string indexPath = FindUcac4File(folder, {"u4index.asc", "u4i/u4index.asc"});
  std::ifstream index;
  // The index is optional: without it the binary search covers the whole zone, which finds the
  // same records with more reads.
  if (!indexPath.empty()) index.open(indexPath, std::ios::binary);
  char name[32];
  for (int z = box.zoneFirst; z <= box.zoneLast; ++z) {
    std::snprintf(name, sizeof name, "z%03d", z);
    const std::string path = FindUcac4File(folder, {name, std::string("u4b/") + name});
    if (path.empty()) continue;  // a zone the installation lacks
    Ucac4Zone zone(path);
    for (const auto& [raLow, raHigh] : box.ra) {
      int64_t first = 0, end = zone.Count();
      if (index.is_open()) {
        // A bin spans 900000 mas, a quarter of a degree, so an RA of 5000000 falls in bin 5. The
        // end of the full circle gives 1440 and is clamped to the last bin.
        const int binLow = std::clamp(static_cast<int>(raLow / 900000), 0, kUcac4BinsPerZone - 1);
        const int binHigh = std::clamp(static_cast<int>(raHigh / 900000), 0, kUcac4BinsPerZone - 1);
        int64_t count = 0, lastFirst = 0;
        // The second call overwrites count on purpose: only the size of the high bin is needed for
        // the end of the range.
        if (!ReadUcac4IndexLine(index, z, binLow, &first, &count) ||
            !ReadUcac4IndexLine(index, z, binHigh, &lastFirst, &count)) {
          if (error) *error = "Unable to read the UCAC4 index '" + indexPath + "'";
          return false;
        }
        // Limited to the records really in the file, so an index that promises more does not cause
        // a failed read.
        end = std::min(lastFirst + count, zone.Count());
      }
      // Matches are appended across ranges and zones; after a failure the buffer still holds those
      // found so far.
      if (!CollectUcac4Range(zone, first, end, raLow, raHigh, box, records)) {
        if (error) *error = "Unable to read '" + path + "'";
        return false;
      }
    }
  }
  return true;
}

void AddUcac4Records(const std::vector<uint8_t>& records, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink) {
  static constexpr int kApassSlots[5] = {0, 1, 4, 5, 6};  // B, V, g, r, i
  for (size_t at = 0; at + kUcac4RecordSize <= records.size(); at += kUcac4RecordSize) {
    const uint8_t* r = records.data() + at;
    const double mag = ReadLE<uint16_t>(r + 8) / 1000.0;
    if (mag < query.minMag || mag > query.maxMag) continue;
    // The file stores the distance from the south pole, so 367200000 mas is 102 degrees, or Dec
    // 12.
    const double dec = ReadLE<int32_t>(r + 4) / 3600000.0 - 90.0;
    const double ra = WrapRa(ReadLE<int32_t>(r) / 3600000.0);
    // The box is only a coarse selection around the image; this test uses the plate solution
    // itself.
    if (!IsSkyPositionOnImage(query.wcs, query.width, query.height, ra, dec)) continue;
    LOCAL_CATALOG_STAR star = MakeLocalCatalogStar(query, kCatalogKindUCAC4, ra, dec, mag);
    for (int k = 0; k < 5; ++k) {
      const double apass = ReadLE<uint16_t>(r + 46 + 2 * k) / 1000.0;
      star.bands[kApassSlots[k]] = apass > kApassCap ? 0 : apass;
    }
    sink(star);
  }
}
