// The choice of reader for an observation file.
#include "reports/obs_file_reader.h"

#include "reports/ades_psv.h"
#include "reports/mpc80_file.h"

bool ReadObservationFile(const std::string& path, ObsFileLineList& list) {
  if (IsMPC80File(path)) return ReadMPC1992File(path, list);
  if (IsADESPSVFile(path)) return ReadADESPSVFile(path, list);
  return false;
}
