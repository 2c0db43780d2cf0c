// libFuzzer target over the ADES PSV observation reader, whole files and the header and data line
// parsers on their own; every record's text fields end inside their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_input_file.h"
#include "fuzz_obs_records.h"
#include "reports/ades_psv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FuzzInputFile("ades", data, size);
  IsADESPSVFile(path);
  ObsFileLineList list;
  ReadADESPSVFile(path, list);
  CheckObsRecords(list);

  // The first line as header and the rest as one data line, through the line parsers.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t end = text.find('\n');
  ADESColumns columns{};
  if (ParseADESHeader(text.substr(0, end).c_str(), columns) && end != std::string::npos) {
    OBS_FILE_LINE record{};
    if (ParseADESLine(text.c_str() + end + 1, columns, record)) CheckObsRecord(record);
  }
  return 0;
}
