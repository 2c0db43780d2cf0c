// Conversions of the files of an add.
#include "image/image_file_converter.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "image/fits_header.h"
#include "image/image_file_list.h"
#include "image/tile_compressed_fits.h"
#include "platform/child_process.h"
#include "platform/file_ptr.h"
#include "platform/machine.h"

namespace fs = std::filesystem;

namespace {

// Each path of a batch becomes zero, one or three FITS paths, chosen by extension and, for
// anything not packed or raw, by the header's NAXIS3. The batch loop hands a file to the
// unpacking, raw or cube routine, and these append to one shared output list, so results keep the
// batch's order. Each routine looks for its finished output first and does the work only when it
// is missing. The converter's tools and custom folder are not changed by a conversion; what
// carries over between runs is the files on disk.
constexpr uint64_t kFitsBlock = 2880;
// Suffix and filter share one index, which is also the plane's position in the cube: plane 0 goes
// to "_r.fit" with FILTER "R". Reordering one array alone would mislabel the colours.
constexpr const char* kPlaneSuffixes[3] = {"_r.fit", "_g.fit", "_b.fit"};
constexpr const char* kPlaneFilters[3] = {"R", "G", "B"};

void Status(const std::string& text) { AddStatus(text.c_str(), true); }

// A folder can pass the X_OK test too, hence the check for a regular file. The error_code overload
// makes a missing path give false instead of an exception.
bool IsExecutable(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// The first executable hit wins: the resource folder, then extraFolders in the given order. The
// bare name returned at the end is not checked here, so a program that is nowhere shows up only
// when it is run.
std::string FindTool(const std::string& name, const std::vector<std::string>& extraFolders) {
  std::string resource;
  GetResourcePath("lib/" + name, resource);
  if (IsExecutable(resource)) return resource;
  for (const std::string& folder : extraFolders) {
    const std::string candidate = folder + "/" + name;
    if (IsExecutable(candidate)) return candidate;
  }
  return name;
}

// Copies `size` bytes of `in` followed by zeros up to a whole FITS block; false when the input
// ends early or the output fails.
bool CopyPlane(FILE* in, uint64_t size, AtomicFileWriter& out) {
  // Data moves in pieces of at most 64 KiB, so memory use does not grow with the plane size.
  std::vector<char> buffer(1 << 16);
  for (uint64_t left = size; left > 0;) {
    const size_t chunk = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
    if (std::fread(buffer.data(), 1, chunk, in) != chunk) return false;
    if (!out.Write(buffer.data(), chunk)) return false;
    left -= chunk;
  }
  // The outer modulo turns a full block of padding into none. A plane of 20000 bytes leaves 2720
  // in its last block and gets 160 zeros; one of 5760 bytes gets 0, not 2880.
  const std::vector<char> zeros(static_cast<size_t>((kFitsBlock - size % kFitsBlock) % kFitsBlock), 0);
  return zeros.empty() || out.Write(zeros.data(), zeros.size());
}

}  // namespace

std::string AsPathArgument(const std::string& path) { return !path.empty() && path[0] == '-' ? "./" + path : path; }

CONVERSION_TOOLS DefaultConversionTools() {
  const std::string programDir = GetPathDirectory(platform::ExecutablePath());
  CONVERSION_TOOLS tools;
  tools.funpack = FindTool("funpack", {programDir});
  tools.rawDecoder = FindTool("norvex-raw-decoder", {programDir, programDir + "/../rawdecoder"});
  return tools;
}

ImageFileConverter::ImageFileConverter(CONVERSION_TOOLS tools, std::string customDir)
    : m_tools(std::move(tools)), m_customDir(std::move(customDir)) {}

std::vector<std::string> ImageFileConverter::ConvertBatch(const std::vector<std::string>& paths) const {
  std::vector<std::string> out;
  for (const std::string& path : paths) {
    const std::string extension = GetLastExtension(GetPathFilename(path));
    if (strcasecmp(extension.c_str(), "txt") == 0) continue;
    // Unlike the raw test, which ignores case, this one is exact: "FZ" goes on to the cube branch.
    if (extension == "fz") {
      FunpackFile(path, out);
    } else if (IsRawExtension(extension)) {
      ExtractRawFile(path, out);
    } else {
      const CubeSplit split = SplitRGBCube(path, out);
      // kSplit has already appended its three planes, so adding the path as well would list the
      // cube beside them. After kFailed the file is dropped from the batch.
      if (split == CubeSplit::kNotCube || split == CubeSplit::kUnwritable) out.push_back(path);
    }
  }
  return out;
}

bool ImageFileConverter::ConversionFolder(const std::string& path, std::string& folder) const {
  std::error_code ec;
  // Making the path absolute first gives a bare "a.fz" a parent folder to take the name from. With
  // customDir "/out", "/data/night1/a.fz" goes to "/out/night1".
  const std::string sourceFolder = fs::absolute(path, ec).parent_path().filename().string();
  folder = m_customDir + "/" + sourceFolder;
  // The outer folder comes first because the inner one is made inside it. Success is judged by the
  // folder being there at the end, so one left from an earlier add is fine.
  CreateDir(m_customDir);
  CreateDir(folder);
  return DirExists(folder);
}

bool ImageFileConverter::FunpackFile(const std::string& path, std::vector<std::string>& out) const {
  std::string folder;
  if (!m_customDir.empty() && !ConversionFolder(path, folder)) {
    Status("Unable to extract " + path);
    return false;
  }
  const std::string target = m_customDir.empty() ? path : folder + "/" + GetPathFilename(path);
  // Only the last extension goes: "/out/night1/a.fits.fz" expands to "/out/night1/a.fits".
  const std::string output = StripLastExtension(target);
  if (FileExists(output)) {
    out.push_back(output);
    return true;
  }
  // funpack is given just the input path and writes beside it, so the packed file is first copied
  // into the conversion folder to make the output land there.
  if (target != path && !CopyFileOverwrite(path, target)) {
    Status("Unable to extract " + path);
    return false;
  }
  // cfitsio expands the file in process, writing what funpack writes; funpack itself runs only for
  // a file cfitsio refuses, and not for one cut short, which it would expand with zeros for the
  // missing bytes and call a success.
  bool truncated = false;
  if (!ExpandTileCompressedFITS(target, output, nullptr, &truncated)) {
    if (truncated) {
      Status("Unable to extract " + path);
      return false;
    }
    const platform::ChildResult result = platform::ChildProcess::Run({m_tools.funpack, AsPathArgument(target)});
    // Text on the standard output is funpack's way of reporting a problem; an error exit or a
    // missing output are failures as well.
    if (!result.Succeeded() || !result.out.empty() || !FileExists(output)) {
      Status("Unable to extract " + path);
      return false;
    }
  }
  Status("[ OK ] Extracted " + path);
  out.push_back(output);
  // Only the working copy may go. Without the comparison, an add with no custom folder would
  // delete the user's own packed file.
  if (target != path) DeleteFileIfExists(target);
  return true;
}

bool ImageFileConverter::ExtractRawFile(const std::string& path, std::vector<std::string>& out) const {
  std::string folder;
  if (!m_customDir.empty() && !ConversionFolder(path, folder)) {
    Status("Unable to extract " + path);
    return false;
  }
  // The raw extension is replaced, not kept: "IMG_1.cr2" gives "IMG_1.fit".
  const std::string output =
      (m_customDir.empty() ? StripLastExtension(path) : folder + "/" + StripLastExtension(GetPathFilename(path))) +
      ".fit";
  if (FileExists(output)) {
    out.push_back(output);
    return true;
  }
  Status("Extracting " + path);
  platform::ChildOptions options;
  options.captureOutput = false;
  const platform::ChildResult result =
      platform::ChildProcess::Run({m_tools.rawDecoder, AsPathArgument(path), AsPathArgument(output)}, options);
  // An output left by a decoder that failed is removed, so that no later add reuses it.
  if (!result.Succeeded()) DeleteFileIfExists(output);
  // This one test covers a decoder that failed, whose output was just removed, and one that
  // reported success without writing a file.
  if (!FileExists(output)) {
    Status("Unable to extract " + path);
    return false;
  }
  Status("[ OK ] Extracted " + path);
  out.push_back(output);
  return true;
}

CubeSplit ImageFileConverter::SplitRGBCube(const std::string& path, std::vector<std::string>& out) const {
  CFITSHeader header;
  int naxis3 = 0;
  // An unreadable header counts as "not a cube" too, so such a file still enters the list under
  // its own path.
  if (!header.ReadFile(path, false) || !header.GetInt("NAXIS3", &naxis3) || naxis3 != 3) return CubeSplit::kNotCube;
  std::string base = path;
  RemovePathExtension(base);
  std::vector<std::string> outputs;
  for (const char* suffix : kPlaneSuffixes) outputs.push_back(base + suffix);
  // Reuse needs all three planes; if one is missing, the whole set is written again.
  if (FileExists(outputs[0]) && FileExists(outputs[1]) && FileExists(outputs[2])) {
    out.insert(out.end(), outputs.begin(), outputs.end());
    return CubeSplit::kSplit;
  }
  int width = 0, height = 0, bitpix = 0;
  header.GetInt("NAXIS1", &width);
  header.GetInt("NAXIS2", &height);
  header.GetInt("BITPIX", &bitpix);
  if (width <= 0 || height <= 0 || bitpix == 0) return CubeSplit::kNotCube;
  // Widening before multiplying keeps large frames from overflowing int: 50000 x 50000 at 4 bytes
  // is 10,000,000,000. BITPIX is negative for floating-point data, hence abs: -32 gives 4 bytes
  // per pixel.
  const uint64_t planeBytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) *
                              static_cast<uint64_t>(std::abs(bitpix) / 8);
  FilePtr in(std::fopen(path.c_str(), "rb"));
  std::vector<std::unique_ptr<AtomicFileWriter>> writers;
  for (const std::string& output : outputs) writers.push_back(std::make_unique<AtomicFileWriter>(output));
  // All outputs must open before any data is copied. A source that cannot be opened also ends
  // here, and the caller then adds the cube unsplit.
  if (!in || !std::all_of(writers.begin(), writers.end(), [](const auto& w) { return w->IsOpen(); })) {
    return CubeSplit::kUnwritable;
  }
  // Each plane file is a two-dimensional image, so the third axis must leave the header before it
  // is written. Only FILTER differs between the three headers.
  header.RemoveKey("NAXIS3");
  header.SetInt("NAXIS", 2);
  // One seek is enough: the planes lie back to back, and each CopyPlane leaves the input at the
  // start of the next.
  bool ok = fseeko(in.get(), static_cast<off_t>(header.GetDataOffset()), SEEK_SET) == 0;
  for (size_t plane = 0; ok && plane < 3; ++plane) {
    header.SetString("FILTER", kPlaneFilters[plane]);
    ok = header.Write(writers[plane]->File()) && CopyPlane(in.get(), planeBytes, *writers[plane]);
  }
  // Uncommitted writers remove their temporary files: a short cube leaves no plane files behind.
  for (size_t plane = 0; ok && plane < 3; ++plane) ok = writers[plane]->Commit();
  // Commits run one after another, so a failure at the second would otherwise leave the first
  // plane behind without its partners.
  if (!ok) {
    for (const std::string& output : outputs) DeleteFileIfExists(output);
    Status("Unable to extract " + path);
    return CubeSplit::kFailed;
  }
  out.insert(out.end(), outputs.begin(), outputs.end());
  Status("[ OK ] Extracted " + path);
  return CubeSplit::kSplit;
}
