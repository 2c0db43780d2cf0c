// Reading and writing the tiles of the local Gaia EDR3 tree, and the tree reader.
#include "astrometry/local_gaia_edr3.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <span>

#include "astrometry/catalog_cells.h"
#include "core/atomic_file_writer.h"
#include "core/little_endian.h"

namespace {

// Two format words precede the records in the 14-byte layout only, so record i starts at 8 + 14 *
// i there and at 10 * i in the plain layout.
constexpr size_t kColourRecordSize = 14;
constexpr size_t kPlainRecordSize = 10;
constexpr double kGCap = 30;

std::vector<uint8_t> ReadWholeFile(std::ifstream& in) {
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

GAIA_EDR3_RECORD DecodeColourRecord(const uint8_t* p) {
  GAIA_EDR3_RECORD r;
  // The subtraction runs in int and the cast returns it to 16 bits, which undoes a sum that
  // wrapped when written: G 60000 is stored as 60000 + 14871 - 65536 = 9335, and 9335 - 14871 =
  // -5536 casts back to 60000.
  r.g = static_cast<uint16_t>(ReadLE<uint16_t>(p) - kGaiaEDR3OffsetG);
  r.bp = ReadLE<uint16_t>(p + 2);
  r.rp = ReadLE<uint16_t>(p + 4);
  // Unsigned subtraction wraps modulo 2^32 and only the result is read as signed, so southern
  // declinations come back negative.
  r.dec = static_cast<int32_t>(ReadLE<uint32_t>(p + 6) - kGaiaEDR3OffsetDec);
  r.ra = ReadLE<uint32_t>(p + 10) - kGaiaEDR3OffsetRa;
  return r;
}

GAIA_EDR3_RECORD DecodePlainRecord(const uint8_t* p) {
  GAIA_EDR3_RECORD r;
  r.g = static_cast<uint16_t>(ReadLE<uint16_t>(p) - kGaiaEDR3OffsetG);
  r.dec = static_cast<int32_t>(ReadLE<uint32_t>(p + 2) - kGaiaEDR3OffsetDec);
  r.ra = ReadLE<uint32_t>(p + 6) - kGaiaEDR3OffsetRa;
  return r;
}

}  // namespace

bool ReadGaiaEDR3Tile(const std::string& path, std::vector<GAIA_EDR3_RECORD>* records, bool* withColours) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> bytes = ReadWholeFile(in);
  // Cleared only after a successful open: one vector can serve many tiles, but a false return
  // leaves the previous tile's records in it.
  records->clear();
  // The size test comes first so that both words lie inside the buffer. An empty file counts as a
  // 10-byte tile without records, not as a failure.
  const bool colours = bytes.size() >= 8 && ReadLE<uint32_t>(bytes.data()) == kGaiaEDR3FormatWord1 &&
                       ReadLE<uint32_t>(bytes.data() + 4) == kGaiaEDR3FormatWord2;
  *withColours = colours;
  if (colours) {
    // Integer division ignores an incomplete last record: 55 bytes give (55 - 8) / 14 = 3 records
    // and leave 5 bytes unread.
    const size_t count = (bytes.size() - 8) / kColourRecordSize;
    for (size_t i = 0; i < count; ++i) records->push_back(DecodeColourRecord(bytes.data() + 8 + i * kColourRecordSize));
  } else {
    const size_t count = bytes.size() / kPlainRecordSize;
    for (size_t i = 0; i < count; ++i) records->push_back(DecodePlainRecord(bytes.data() + i * kPlainRecordSize));
  }
  return true;
}

bool WriteGaiaEDR3Tile(const std::string& path, const std::vector<GAIA_EDR3_RECORD>& records, bool withColours) {
  ByteWriter out;
  if (withColours) {
    out.Write<uint32_t>(kGaiaEDR3FormatWord1);
    out.Write<uint32_t>(kGaiaEDR3FormatWord2);
  }
  for (const GAIA_EDR3_RECORD& r : records) {
    out.Write<uint16_t>(static_cast<uint16_t>(r.g + kGaiaEDR3OffsetG));
    if (withColours) {
      out.Write<uint16_t>(r.bp);
      out.Write<uint16_t>(r.rp);
    }
    // Dec turns unsigned before the addition because a signed sum could overflow; the decoders
    // undo the wrapped result.
    out.Write<uint32_t>(static_cast<uint32_t>(r.dec) + kGaiaEDR3OffsetDec);
    out.Write<uint32_t>(r.ra + kGaiaEDR3OffsetRa);
  }
  return WriteFileAtomic(path, std::span<const uint8_t>(out.Bytes()));
}

bool AddGaiaEDR3Record(const GAIA_EDR3_RECORD& record, bool withColours, const LOCAL_CATALOG_QUERY& query,
                       const LocalStarSink& sink) {
  double g = record.g / 1000.0;
  // A G above the cap is judged as magnitude 0: the record is dropped with minMag 5 but kept with
  // the default range 0 ... 99.
  if (g > kGCap) g = 0;
  if (g < query.minMag || g > query.maxMag) return false;
  const double ra = WrapRa(record.ra * 1e-7), dec = record.dec * 1e-7;
  if (!IsSkyPositionOnImage(query.wcs, query.width, query.height, ra, dec)) return false;
  LOCAL_CATALOG_STAR star = MakeLocalCatalogStar(query, kCatalogKindGaiaEDR3, ra, dec, g);
  // A 10-byte record fills the G slot alone, so the query's band index is not passed on for it.
  if (!withColours) star.bandIndex = 0;
  star.bands[8] = g;  // slot 9: G
  if (withColours) {
    star.bands[9] = record.rp / 1000.0;   // slot 10: RP
    star.bands[10] = record.bp / 1000.0;  // slot 11: BP
  }
  sink(star);
  return true;
}

LOCAL_CATALOG_STAR MakeLocalCatalogStar(const LOCAL_CATALOG_QUERY& query, int kind, double ra, double dec,
                                        double fallback) {
  LOCAL_CATALOG_STAR star;
  star.bandIndex = query.bandIndex;
  star.kind = kind;
  star.ra = ra;
  star.dec = dec;
  star.minMag = query.minMag;
  star.maxMag = query.maxMag;
  star.fallback = fallback;
  return star;
}

LocalTreeResult WalkLocalCatalogCells(const LOCAL_CATALOG_QUERY& query, int stepFlag, int decLow, int decHigh,
                                      const std::function<bool(double ra, double dec)>& visit) {
  const std::vector<int32_t> cells = ListCatalogCells(query.wcs, query.width, query.height, stepFlag, query.anchors);
  for (size_t n = 0; n < cells.size(); ++n) {
    // The abort hook is asked before the Dec filter, so a long run of filtered cells can still be
    // interrupted. Stars already given to the sink are not taken back.
    if (query.abortRequested && query.abortRequested()) return kLocalTreeAborted;
    double ra = 0, dec = 0;
    DecodeCellId(cells[n], &ra, &dec);
    const int decPart = static_cast<int>(dec);
    if (decPart < decLow || decPart > decHigh) continue;
    // The position counts through the unfiltered list, so it jumps where cells outside the Dec
    // limits were passed over.
    if (query.progress) query.progress(static_cast<int>(n), static_cast<int>(cells.size()));
    if (!visit(ra, dec)) return kLocalTreeFailed;
  }
  return kLocalTreeDone;
}

LocalTreeResult ReadGaiaEDR3Tree(const std::string& folder, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink,
                                 bool* colourFlag, std::string* error) {
  std::vector<GAIA_EDR3_RECORD> records;
  return WalkLocalCatalogCells(query, 0, -89, 89, [&](double ra, double dec) {
    for (const std::string& path : DegreeTilePaths(folder, ra, dec)) {
      bool withColours = false;
      if (!ReadGaiaEDR3Tile(path, &records, &withColours)) {
        if (error) *error = "Could not open '" + path + "' for reading";
        return false;
      }
      for (const GAIA_EDR3_RECORD& record : records) {
        // The record step stands first in the condition so that it runs even without a colourFlag.
        // The last accepted star decides the flag; if none is accepted, it keeps the caller's
        // value.
        if (AddGaiaEDR3Record(record, withColours, query, sink) && colourFlag) *colourFlag = withColours;
      }
    }
    return true;
  });
}
