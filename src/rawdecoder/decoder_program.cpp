/*
 * Runs one decode from start to finish: open, report, unpack, build the four-channel image,
 * process it if the make calls for that, then write the mosaic as FITS. Each step needs the one
 * before it, and the first failure ends the run with status 1. The output path is not touched
 * until the last step.
 */
#include "rawdecoder/decoder_program.h"

#include <string>

#include "rawdecoder/fits_output.h"
#include "rawdecoder/raw_decoder.h"

namespace rawdecoder {

int RunRawDecoder(int argc, const char* const argv[], std::FILE* out, std::FILE* err) {
  if (argc != 3) {
    std::fputs("Usage: raw-decoder <path_in> <path_out>\n", out);
    return 1;
  }
  const std::string input = argv[1];
  const std::string output = argv[2];

  RawDecoder decoder;
  if (const int rc = decoder.Open(input); rc != 0) {
    std::fprintf(err, "Error code=[%i]; cannot open [%s]\n", rc, input.c_str());
    return 1;
  }
  // Metadata is available once the file is open, so the report appears even if a later decoding
  // step fails.
  const CameraMetadata meta = decoder.Metadata();
  const CameraOptics optics = ComputeOptics(meta);
  PrintReport(out, input, meta, optics);

  if (!decoder.Unpack()) {
    std::fputs("Error: iProcessor.unpack() failed\n", out);
    return 1;
  }
  if (!decoder.RawToImage()) {
    std::fputs("Error: iProcessor.raw2image() failed\n", out);
    return 1;
  }
  const bool processed = !RawDecoder::SkipsProcessing(meta.make);
  if (processed && !decoder.Process()) {
    std::fputs("Error: iProcessor.dcraw_process() failed\n", out);
    return 1;
  }

  // The same flag must reach BuildMosaic, because it selects which channel the second green site
  // reads.
  const Mosaic mosaic = decoder.BuildMosaic(processed);
  const CFITSHeader header = MakeFitsHeader(mosaic.width, mosaic.height, meta, optics.plateScale, mosaic.bayerPattern);
  std::string why;
  if (!WriteFitsFile(output, header, mosaic.data, &why)) {
    std::fputs("Failed to write to output file\n", out);
    std::fprintf(err, "%s: %s\n", output.c_str(), why.c_str());
    return 1;
  }
  return 0;
}

}  // namespace rawdecoder
