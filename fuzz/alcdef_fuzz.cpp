// libFuzzer target over the ALCDEF light-curve reader: any bytes read, every text field of every
// block ends inside its field, and the reserved bytes stay zero.
#include <cstddef>
#include <cstdint>

#include "fuzz_input_file.h"
#include "lightcurve/alcdef_reader.h"

namespace {

template <size_t N>
void CheckZero(const uint8_t (&bytes)[N]) {
  for (const uint8_t b : bytes) {
    if (b != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FuzzInputFile("alcdef", data, size);
  AlcdefBlockList blocks;
  if (!ReadAlcdefFile(path, &blocks)) std::abort();
  for (const auto& block : blocks) {
    const ALCDEF_METADATA& m = block->meta;
    CheckTerminated(m.observers);
    CheckTerminated(m.comment);
    CheckTerminated(m.lastUpdate);
    CheckTerminated(m.lcBlockId);
    CheckTerminated(m.contactInfo);
    CheckTerminated(m.contactName);
    CheckTerminated(m.facility);
    CheckTerminated(m.objectNumber);
    CheckTerminated(m.objectName);
    CheckTerminated(m.objectRa);
    CheckTerminated(m.objectDec);
    CheckTerminated(m.detector);
    CheckTerminated(m.telescope);
    CheckTerminated(m.mpcDesig);
    CheckTerminated(m.mpcCode);
    CheckTerminated(m.magBand);
    CheckTerminated(m.filter);
    CheckTerminated(m.epoch);
    CheckTerminated(m.ciBand);
    CheckZero(m.reserved0);
    CheckZero(m.reserved1);
    CheckZero(m.reserved2);
    CheckZero(m.reserved3);
  }
  FreeAlcdefBlocks(&blocks);
  return 0;
}
