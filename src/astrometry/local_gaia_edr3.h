// The local Gaia EDR3 catalogue tree: 1-degree tiles "de_N012/ra_123" of little-endian records,
// either 14 bytes (G, BP, RP, Dec, RA) after two format words or 10 bytes (G, Dec, RA) from the
// start; G, Dec and RA are stored with the tree's fixed per-field offsets. The reader hands every
// star of the magnitude range that projects into the image to a sink.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/wcs_solution.h"

constexpr uint32_t kGaiaEDR3FormatWord1 = 0x7f6551ff;
constexpr uint32_t kGaiaEDR3FormatWord2 = 0x4adc3885;
// The per-field offsets stored into G, Dec and RA (modulo 2^16 and 2^32); writer and reader share them.
constexpr uint16_t kGaiaEDR3OffsetG = 0x3a17;
constexpr uint32_t kGaiaEDR3OffsetDec = 0x5c2e91b3u;
constexpr uint32_t kGaiaEDR3OffsetRa = 0x17d4f06bu;
// Magnitude kind of the Gaia EDR3 catalogue.
constexpr int kCatalogKindGaiaEDR3 = 4;

// One record with the offsets removed.
struct GAIA_EDR3_RECORD {
  uint16_t g = 0;    // millimagnitudes
  uint16_t bp = 0;   // 14-byte records only
  uint16_t rp = 0;
  int32_t dec = 0;   // 1e-7 degree
  uint32_t ra = 0;   // 1e-7 degree
};

// A star as a local reader hands it over: the arguments of the catalogue manager's AddStar.
struct LOCAL_CATALOG_STAR {
  int bandIndex = 0;
  int kind = 0;
  double ra = 0, dec = 0;  // degrees, RA in 0 ... 360
  double minMag = 0, maxMag = 0;
  double fallback = 0;
  double bands[11] = {};  // slots 1 ... 11: B V R I g r i z G RP BP; 0 = no value
};

// What a tree reader needs of the load: image 0's plate solution and size, the magnitude range,
// the band index of the settings, and the progress and abort hooks of the load's window.
struct LOCAL_CATALOG_QUERY {
  WCS_SOLUTION wcs{};
  int width = 0, height = 0;
  double minMag = 0, maxMag = 99;
  int bandIndex = 0;
  // RA, Dec of the image centre and of the points 10 pixels inside its corners: their cells are
  // always read (ListCatalogCells).
  std::vector<std::array<double, 2>> anchors;
  std::function<bool()> abortRequested;                 // may be empty
  std::function<void(int position, int count)> progress;  // may be empty
};

using LocalStarSink = std::function<void(const LOCAL_CATALOG_STAR&)>;

enum LocalTreeResult { kLocalTreeDone = 0, kLocalTreeAborted = 1, kLocalTreeFailed = 2 };

// A star of the query's band index and magnitude range at (ra, dec), bands still empty.
LOCAL_CATALOG_STAR MakeLocalCatalogStar(const LOCAL_CATALOG_QUERY& query, int kind, double ra, double dec,
                                        double fallback);
// Walks the image's cells (stepFlag as ListCatalogCells) in id order: abort check, the cells whose
// integer Dec lies in decLow ... decHigh, progress, then visit(ra, dec) of the cell's lower corner;
// a visit returning false fails the walk.
LocalTreeResult WalkLocalCatalogCells(const LOCAL_CATALOG_QUERY& query, int stepFlag, int decLow, int decHigh,
                                      const std::function<bool(double ra, double dec)>& visit);

// Reads a whole tile; false when it cannot be opened. withColours tells the record layout.
bool ReadGaiaEDR3Tile(const std::string& path, std::vector<GAIA_EDR3_RECORD>* records, bool* withColours);
// Writes a tile in the 14-byte layout (withColours) or the 10-byte one, through a temporary file.
bool WriteGaiaEDR3Tile(const std::string& path, const std::vector<GAIA_EDR3_RECORD>& records, bool withColours);
// Checks one record against the range and the image and hands it to the sink; false when skipped.
bool AddGaiaEDR3Record(const GAIA_EDR3_RECORD& record, bool withColours, const LOCAL_CATALOG_QUERY& query,
                       const LocalStarSink& sink);

// Reads every tile of the image's cells from the tree in `folder`. A tile that cannot be opened
// fails the load with "Could not open '<path>' for reading" in *error. colourFlag (optional) is
// the manager's EDR3 colour flag: set by each record step after the layout it came from.
LocalTreeResult ReadGaiaEDR3Tree(const std::string& folder, const LOCAL_CATALOG_QUERY& query, const LocalStarSink& sink,
                                 bool* colourFlag, std::string* error);
