// FITS fixtures of the image-list tests.
#include "image/image_list_files.h"

#include "support/fits_bytes.h"

namespace imagelisttest {

using testsupport::FitsValueCard;

// Each plane starts 100 above the one before and rises by one per pixel, so at the default 120
// pixels neighbouring planes share values: plane 0 holds 100 to 219 and plane 1 starts at 200.
std::string PlaneBytes(const Frame& frame, int plane) {
  std::vector<int16_t> values;
  for (int i = 0; i < frame.width * frame.height; ++i) values.push_back(static_cast<int16_t>(100 * (plane + 1) + i));
  return testsupport::BigEndianInt16(values);
}

void WriteFrame(const std::filesystem::path& path, const Frame& frame) {
  std::vector<std::string> cards = {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"),
                                    FitsValueCard("NAXIS", frame.planes > 1 ? "3" : "2"),
                                    FitsValueCard("NAXIS1", std::to_string(frame.width)),
                                    FitsValueCard("NAXIS2", std::to_string(frame.height))};
  if (frame.planes > 1) cards.push_back(FitsValueCard("NAXIS3", std::to_string(frame.planes)));
  // BZERO shifts what a FITS reader reports: a stored 100 reads as 32868, so a test on physical
  // values has to add 32768 to the samples of PlaneBytes.
  cards.push_back(FitsValueCard("BZERO", "32768"));
  cards.push_back(FitsValueCard("DATE-OBS", "'" + frame.dateObs + "'"));
  cards.push_back(FitsValueCard("EXPTIME", std::to_string(frame.exposure)));
  if (!frame.filter.empty()) cards.push_back(FitsValueCard("FILTER", "'" + frame.filter + "'"));
  std::string data;
  const int planes = frame.dataPlanes < 0 ? frame.planes : frame.dataPlanes;
  for (int p = 0; p < planes; ++p) data += PlaneBytes(frame, p);
  // An explicit dataPlanes, even one equal to planes, leaves the data unpadded: two default planes
  // end after 480 bytes instead of filling a 2880-byte block.
  testsupport::WriteBinaryFile(path, testsupport::FitsHeaderBytes(cards) + (frame.dataPlanes < 0 ? testsupport::PadToFitsBlock(data) : data));
}

}  // namespace imagelisttest
