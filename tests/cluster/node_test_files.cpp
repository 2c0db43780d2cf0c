/*
 * Builds a 4x4 FITS image in memory, writes it out and reads the time back with the program's own
 * reader, so tests compare against the value the program itself derives.
 */
#include "cluster/node_test_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "image/fits_file_info.h"
#include "support/fits_bytes.h"

namespace clustertest {

double WriteNodeTestFits(const std::filesystem::path& path, const std::string& dateObs) {
  using namespace testsupport;
  const std::string bytes = FitsHeaderBytes({FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"),
                                             FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", "4"),
                                             FitsValueCard("NAXIS2", "4"), FitsValueCard("DATE-OBS", "'" + dateObs + "'"),
                                             FitsValueCard("EXPTIME", "30.0")}) +
                            PadToFitsBlock(BigEndianInt16(std::vector<int16_t>(16, 100)));
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before
  // ReadFITSObsTime opens it. The folder must exist already, as ofstream creates none.
  std::ofstream(path, std::ios::binary) << bytes;
  double t = 0;
  EXPECT_TRUE(ReadFITSObsTime(path.string(), &t)) << path;
  return t;
}

}  // namespace clustertest
