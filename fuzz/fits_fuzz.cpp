// libFuzzer target over the FITS readers: the header with its data and extension units, then the
// first plane as a frame with its conversion to 16-bit pixels and the observation time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_input_file.h"
#include "image/fits_frame.h"
#include "image/fits_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FuzzInputFile("fits", data, size);

  CFITSHeader header;
  if (header.ReadFile(path, true)) {
    // The data read are whole blocks, as the header says.
    if (header.GetDataLength() % CFITSHeader::kBlockSize != 0) std::abort();
    for (int i = 0; i < header.GetHDUCount(); ++i) {
      if (header.GetHDU(i) == nullptr) std::abort();
    }
    double t = 0;
    header.GetObsTime(&t);
    FITS_DATE_PARTS parts;
    header.GetDateParts(&parts);
  }
  CFITSHeader fromMemory;
  fromMemory.ParseFromMemory(data, size);

  FITS_FRAME frame;
  frame.path = path;
  // A fixed sequence keeps every run of an input the same.
  int draw = 0;
  const RandomSource sequence = [&draw] { return draw++ * 7919; };
  if (ReadFITSFrame(&frame, nullptr, sequence)) {
    if (frame.width <= 0 || frame.height <= 0 || !frame.samples || !frame.header) std::abort();
    double value = 0;
    GetFramePixel(frame, frame.width - 1, frame.height - 1, &value);
    std::vector<uint16_t> window(16 * 16);
    CopyFrameToUShort(frame, window.data(), 16, 16);
  }
  FreeFITSFrame(&frame);
  return 0;
}
