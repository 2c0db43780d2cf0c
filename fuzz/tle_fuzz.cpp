// libFuzzer target over the TLE file reader: any bytes read, and the item's text fields end
// inside their fields.
#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "satellites/tle_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FuzzInputFile("tle", data, size);
  MY_TLE_LIST_ITEM item;
  ReadTLEFile(path, &item, true);
  CheckTerminated(item.catalogue_number);
  CheckTerminated(item.designator);
  CheckTerminated(item.name);
  CheckTerminated(item.label);
  return 0;
}
