// Turns the files of an add into plain FITS files: tile-compressed ".fz" files expanded in process
// as funpack expands them (funpack itself for files cfitsio refuses),
// camera raw files through norvex-raw-decoder, three-plane colour cubes into three single-plane
// files. Each conversion first looks for its output and reuses it. Status lines report each file.
// Runs on the add's worker thread; the outside programs run one at a time.
#pragma once

#include <string>
#include <vector>

// The outside programs: a bare name is looked up in PATH.
struct CONVERSION_TOOLS {
  std::string funpack;
  std::string rawDecoder;
};
// "lib/<name>" of the resource folder when it exists, else the program's own folder, else (for
// the raw decoder) the build tree's decoder folder beside the program's, else the bare name.
CONVERSION_TOOLS DefaultConversionTools();

// What SplitRGBCube did with a file.
enum class CubeSplit { kNotCube, kSplit, kUnwritable, kFailed };

class ImageFileConverter {
 public:
  // customDir empty: outputs lie next to their sources; else below customDir/<source folder name>.
  ImageFileConverter(CONVERSION_TOOLS tools, std::string customDir);

  // Every path of the prepared batch, in order: "txt" files (any case) are skipped, "fz" (lower
  // case) expanded, raw files decoded, cubes split, anything else taken as it is. A failed
  // conversion adds nothing for its file.
  std::vector<std::string> ConvertBatch(const std::vector<std::string>& paths) const;

  // Each appends its output path(s) to out and returns true on success.
  bool FunpackFile(const std::string& path, std::vector<std::string>& out) const;
  bool ExtractRawFile(const std::string& path, std::vector<std::string>& out) const;
  // kSplit appends the r, g and b files; kNotCube (no NAXIS3 = 3) and kUnwritable (an output could
  // not be created) leave the file to be added as it is; kFailed (the data part is shorter than
  // three planes) writes nothing.
  CubeSplit SplitRGBCube(const std::string& path, std::vector<std::string>& out) const;

 private:
  // customDir/<name of the folder holding path>, made when missing; false when it cannot be made.
  bool ConversionFolder(const std::string& path, std::string& folder) const;

  CONVERSION_TOOLS m_tools;
  std::string m_customDir;
};

// A path as a program argument: one beginning with "-" gets "./" before it, so that the program
// cannot take it for an option.
std::string AsPathArgument(const std::string& path);
