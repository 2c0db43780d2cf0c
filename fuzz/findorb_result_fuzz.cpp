// libFuzzer target over the readers of the orbit program's result file: the orbit-fit reader with
// its trailer extraction, the precise-position reader and the satellite position and heat-map
// readers. A refused orbit fit or position answer leaves its output empty; a read orbit fit holds at
// least the rows its last statistics announce.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input_file.h"
#include "orbits/orbit_fit_result.h"
#include "orbits/precise_positions_result.h"
#include "satellites/artsat_heat_map_result.h"
#include "satellites/artsat_positions_result.h"

namespace {

// The application-data folder is this process's own scratch folder; the trailer texts land there.
struct FindOrbAppDataScratch {
  FuzzScratchFile dir{FuzzScratchPath("findorb_appdata")};
  FuzzScratchFile mpc{dir.path + "/received_mpc_fmt.txt"};
  FuzzScratchFile elements{dir.path + "/received_elements.txt"};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const FindOrbAppDataScratch scratch;
  mkdir(scratch.dir.path.c_str(), 0700);
  setenv("NORVEX_APPDATA", scratch.dir.path.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FuzzInputFile("findorb_result", data, size);
  FINDORB_ORBIT orbit{};
  FINDORB_ORBIT_STATS stats{};
  OrbitResiduals residuals;
  if (LoadOrbitResult(path, &orbit, &stats, &residuals)) {
    if (stats.obs_count < 0 || residuals.size() < static_cast<size_t>(stats.obs_count)) std::abort();
  } else if (!residuals.empty()) {
    std::abort();
  }
  OBJ_KNOWN_JOB job;
  if (!LoadPrecisePositions(path, &job) && !job.results.empty()) std::abort();
  for (const auto& result : job.results) {
    CheckTerminated(result->name);
    CheckTerminated(result->designation);
  }
  for (int32_t subKind : {100, 102, 104, 106}) {
    ArtSatPosList satellites;
    if (!LoadArtSatPositions(path, subKind, &satellites) && !satellites.empty()) std::abort();
    for (const auto& satellite : satellites) {
      if (satellite.pointCount < 0) std::abort();
      CheckTerminated(satellite.objectNumber);
      CheckTerminated(satellite.name);
      if (satellite.tleInfo) {
        CheckTerminated(satellite.tleInfo->line1);
        CheckTerminated(satellite.tleInfo->line2);
        CheckTerminated(satellite.tleInfo->designator);
      }
    }
  }
  static std::vector<int16_t> grid(kHeatMapCells, 0);
  LoadArtSatHeatMap(path, &grid);
  return 0;
}
