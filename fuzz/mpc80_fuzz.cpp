// libFuzzer target over the MPC 80-column observation reader: any bytes read, and every record's
// text fields end inside their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input_file.h"
#include "fuzz_obs_records.h"
#include "reports/mpc80_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FuzzInputFile("mpc80", data, size);
  IsMPC80File(path);
  ObsFileLineList list;
  if (!ReadMPC1992File(path, list)) std::abort();  // the file exists, so it reads
  CheckObsRecords(list);
  return 0;
}
