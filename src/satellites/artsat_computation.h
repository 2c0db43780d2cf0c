// Satellite queries computed by the computation service: the request files of a query in the
// work folder, the kind-700 container, the online run (in both orbit-program modes) and the
// reading of the answer into the query; and the image times that callers ask for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "satellites/artsat_pos.h"

class FindOrbClient;

// Runs an online satellite query on the calling worker thread; true when its answer loaded.
using ArtSatQueryRunner = std::function<bool(ARTSAT_QUERY& query)>;

// What satellite queries need of the program around them. The controller implements it.
class ArtSatHost {
 public:
  virtual ~ArtSatHost() = default;
  // Whether an observatory profile is defined.
  virtual bool HasObservatory() = 0;
  // Mid-exposure times (UTC seconds since 1970) of the loaded images, in load order.
  virtual std::vector<double> LoadedImageMidTimes() = 0;
  // The field centre of a matching query (degrees): the fast-mover results' centre when that
  // window holds one, else the centre of the first loaded image; false when neither exists.
  virtual bool MatchFieldCentre(double* ra, double* dec) = 0;
};

// The mid-exposure time of the middle loaded image; empty (with the status line "Please specify
// observatory settings." when that is the reason) without an observatory or images.
std::vector<double> GetArtSatMidTime(ArtSatHost& host);
// n times: the mid-exposure time of image (int)(i * d + 0.5) for d = image count / n (at least
// 1), the last image for indices beyond it; empty as GetArtSatMidTime or for n < 1.
std::vector<double> GetArtSatSampleTimes(ArtSatHost& host, int n);

// The request files, each false when it cannot be written.
// "%i\n" kind, "%i\n" time count, "%.8f\n" right ascension and declination, then "%.8f\n" per time
// as a Julian date.
bool WriteRequestedArtSatJD(const std::string& path, int32_t kind, double ra, double dec,
                            const std::vector<double>& times);
// Three lines "%i\r\n" of 101 (asked for) or 100 (not asked for): custom TLEs, known satellites,
// classified list. Kinds 100 and 102: custom only, followed by the propagator's element file;
// kinds 103 to 107: known only; other kinds: the switches of the match settings, followed by the
// custom TLEs marked for matching when that switch is on.
bool WriteRequestedObjectsFile(const std::string& path, int32_t kind);
// Kind 105: a copy of the store's refresh request; kinds 106 and 107: of its element-set request
// (false when that file is missing); other kinds the line "718\r\n".
bool WriteRequestedTLERefreshFile(const std::string& path, int32_t kind);
// A copy of the lookup filter file of the 1-based slot when it exists, else the u32 718.
bool WriteRequestedFiltersFile(const std::string& path, int32_t filterSlot);

// Runs the query through the computation service on the calling thread, holding the work-folder
// lock: request files, container of kind 700, online run, then the answer (kind 103 into the
// heat-map grid, others appended to the results). True only when the answer loaded; every
// failure has its status line.
bool ComputeArtSatPositions(ARTSAT_QUERY& query, ArtSatHost& host, FindOrbClient& client);
