/*
 * Reads and writes Gaia DR2 star files, stored one sky cell per file, and turns their records into
 * local catalogue stars. For a query, ReadGaiaDR2Tree is called back for each cell of the walk,
 * derives the file names from the cell's position and loads each file into one reused buffer.
 * Every record then passes the magnitude and image tests before it reaches the caller's sink.
 * Reader and writer share the same field offsets, so RA, declination and G survive a round trip.
 */
#include "astrometry/local_gaia_dr2.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <span>

#include "astrometry/catalog_cells.h"
#include "astrometry/settings_starcatalog.h"
#include "core/atomic_file_writer.h"
#include "core/little_endian.h"

namespace {

// Byte offsets inside one record. G starts at an odd offset, so the fields are read and written
// bytewise and not through a struct.
constexpr size_t kDR2RaAt = 8, kDR2DecAt = 16, kDR2GAt = 31;

// Three layouts by declination: one file for the cap above 88.75, one per declination above 87.75,
// and one per RA and declination below. North, RA 120, declination 45 gives
// GRAPPA2-N40-49/N45.00/120.00N45.00.RADX under the folder.
std::string GaiaDR2Path(const std::string& folder, double ra, char hemisphere, double absDec) {
  char path[4300];
  if (absDec > 88.75) {
    std::snprintf(path, sizeof path, "%s/poles/%c89.RADX", folder.c_str(), hemisphere);
  } else if (absDec > 87.75) {
    std::snprintf(path, sizeof path, "%s/poles/%c%.2f.RADX", folder.c_str(), hemisphere, absDec);
  } else {
    const int k = static_cast<int>(absDec) / 10;
    char band[32];
    // Bands are ten degrees wide up to 59; from 60 on they share one folder. Declination 72 gives
    // k = 7 and so the 60-87 band.
    if (k < 6) {
      std::snprintf(band, sizeof band, "%c%i-%i", hemisphere, 10 * k, 10 * k + 9);
    } else {
      std::snprintf(band, sizeof band, "%c60-87", hemisphere);
    }
    std::snprintf(path, sizeof path, "%s/GRAPPA2-%s/%c%.2f/%.2f%c%.2f.RADX", folder.c_str(), band, hemisphere, absDec,
                  ra, hemisphere, absDec);
  }
  return path;
}

double ReadDoubleLE(const uint8_t* p) {
  const uint64_t bits = ReadLE<uint64_t>(p);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::vector<std::string> GaiaDR2FilePaths(const std::string& folder, double ra, double dec) {
  std::vector<std::string> paths{GaiaDR2Path(folder, ra, dec < 0 ? 'S' : 'N', std::fabs(dec))};
  // Declination 0 belongs to both hemispheres. The first path is the northern one, since 0 is not
  // below 0, and the southern file is added here.
  if (dec == 0) paths.push_back(GaiaDR2Path(folder, ra, 'S', 0.0));
  return paths;
}

bool ReadGaiaDR2File(const std::string& path, std::vector<GAIA_DR2_RECORD>* records) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  records->clear();
  // A trailing piece shorter than a record is ignored, and an empty file succeeds with no records.
  for (size_t at = 0; at + kGaiaDR2RecordSize <= bytes.size(); at += kGaiaDR2RecordSize) {
    GAIA_DR2_RECORD r;
    r.ra = ReadDoubleLE(bytes.data() + at + kDR2RaAt);
    r.dec = ReadDoubleLE(bytes.data() + at + kDR2DecAt);
    // The cast restores the sign for stars brighter than magnitude 0: stored 65336 becomes -200,
    // which is magnitude -0.2.
    r.g = static_cast<int16_t>(ReadLE<uint16_t>(bytes.data() + at + kDR2GAt));
    records->push_back(r);
  }
  return true;
}

bool WriteGaiaDR2File(const std::string& path, const std::vector<GAIA_DR2_RECORD>& records) {
  // The buffer starts zeroed, so record bytes outside the three known fields are written as 0.
  std::vector<uint8_t> bytes(records.size() * kGaiaDR2RecordSize, 0);
  for (size_t n = 0; n < records.size(); ++n) {
    uint8_t* p = bytes.data() + n * kGaiaDR2RecordSize;
    uint64_t bits = 0;
    std::memcpy(&bits, &records[n].ra, sizeof bits);
    WriteLE<uint64_t>(p + kDR2RaAt, bits);
    std::memcpy(&bits, &records[n].dec, sizeof bits);
    WriteLE<uint64_t>(p + kDR2DecAt, bits);
    WriteLE<uint16_t>(p + kDR2GAt, static_cast<uint16_t>(records[n].g));
  }
  return WriteFileAtomic(path, std::span<const uint8_t>(bytes));
}

bool AddGaiaDR2Record(const GAIA_DR2_RECORD& record, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink) {
  // G is stored in thousandths of a magnitude: 12345 is 12.345. Both query limits are inclusive.
  const double g = record.g / 1000.0;
  if (g < query.minMag || g > query.maxMag) return false;
  const double ra = WrapRa(record.ra), dec = record.dec;
  if (!IsSkyPositionOnImage(query.wcs, query.width, query.height, ra, dec)) return false;
  LOCAL_CATALOG_STAR star = MakeLocalCatalogStar(query, kCatalogKindGaiaDR2, ra, dec, g);
  star.bands[8] = g;  // G
  sink(star);
  return true;
}

LocalTreeResult ReadGaiaDR2Tree(const std::string& folder, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink,
                                std::string* error) {
  std::vector<GAIA_DR2_RECORD> records;
  std::set<std::string> read;
  return WalkLocalCatalogCells(query, 1, -89, 89, [&](double ra, double dec) {
    for (const std::string& path : GaiaDR2FilePaths(folder, ra, dec)) {
      // A pole file serves every RA cell of its declination.
      if (!read.insert(path).second) continue;
      // The first file that cannot be read ends the callback with false. Stars from earlier files
      // have already gone to the sink and are not taken back.
      if (!ReadGaiaDR2File(path, &records)) {
        if (error) *error = "Could not open '" + path + "' for reading";
        return false;
      }
      for (const GAIA_DR2_RECORD& record : records) AddGaiaDR2Record(record, query, sink);
    }
    return true;
  });
}
