// The batch exchange with the remote solve service.
#include "astrometry/batch_plate_solve.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <utility>

#include "astrometry/gzip_buffer.h"
#include "astrometry/solve_reply.h"
#include "astrometry/solve_upload_body.h"
#include "astrometry/work_image.h"
#include "astrometry/xy_list_file.h"
#include "astrometry/xy_list_generator.h"
#include "core/atomic_file_writer.h"
#include "core/form_field.h"
#include "core/little_endian.h"
#include "platform/dispatch.h"

namespace {

// The steps of a batch hand their results on through these work files, so they depend on their
// order: DownloadSolvedFilename fetches the index name that ZipRemainingXYFiles reads, the zipped
// concat file is what UploadXYLists sends, and the combined solution passes from
// RetrieveCombinedSolution through ExtractCombinedSolution to ApplyCombinedSolution.
constexpr const char* kIndexNameFile = "response_solved_index_filename.txt";
constexpr const char* kConcatFile = "concat_file";
constexpr const char* kCombinedGz = "response_plate_solve_combined_solution.gz";
constexpr const char* kCombinedFile = "response_plate_solve_combined_solution";

// Copies the value's bytes in the host's order. Callers name T explicitly because it fixes the
// field's width in the file; a bare size() would write a size_t instead of four bytes.
template <class T>
void Append(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// A four-byte length, then the characters without a NUL: "abc" takes 7 bytes and an empty text
// takes 4.
void AppendText(std::string& out, const std::string& text) {
  Append<int32_t>(out, static_cast<int32_t>(text.size()));
  out += text;
}

// An empty file still counts as read and gives empty bytes, so callers that need content must
// check the size themselves.
bool ReadWhole(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Text beyond 511 characters is cut. The arguments go through C varargs, so each must match its
// format letter and a std::string cannot be passed directly.
std::string Printf(const char* format, auto... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof(buffer), format, args...);
  return buffer;
}

std::string BatchPath(const std::string& id1, const std::string& id2, const std::string& name) {
  return "/plate_solve_results_batch/" + id1 + "-" + id2 + "/" + name;
}

// The first line of a text file with its line end, at most 1022 characters.
bool ReadLineWithEnd(const std::string& path, std::string* line) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  line->clear();
  char c = 0;
  while (line->size() < 1022 && in.get(c)) {
    line->push_back(c);
    if (c == '\n') break;
  }
  // An empty file gives an empty line and still true; a last line without a line end is returned
  // without one.
  return true;
}

}  // namespace

// The order and widths of these fields are the file format. The fixed fields take 72 bytes in all,
// five text lengths or counts among them, plus the characters of the four texts; each list then
// adds 4 bytes for its size and its own content.
std::string BuildConcatFile(const CONCAT_HEADER& h, const std::vector<std::string>& lists) {
  std::string out;
  Append<uint32_t>(out, kConcatVersion);
  AppendText(out, h.id1);
  AppendText(out, h.id2);
  Append<int32_t>(out, 3);
  Append<int32_t>(out, h.downsample);
  Append<double>(out, h.centreRa);
  Append<double>(out, h.centreDec);
  Append<double>(out, h.pixelScale);
  Append<double>(out, 1.0);
  Append<int32_t>(out, h.width);
  Append<int32_t>(out, h.height);
  AppendText(out, h.indexName);
  AppendText(out, h.id2Again);
  Append<int32_t>(out, static_cast<int32_t>(lists.size()));
  // All sizes come before the first list, so a list's start is the sum of the sizes before it:
  // with lists of 100 and 50 bytes the second starts 100 bytes into the data. A list is identified
  // only by its position, which is the image index.
  for (const std::string& list : lists) Append<int32_t>(out, static_cast<int32_t>(list.size()));
  for (const std::string& list : lists) out += list;
  return out;
}

// Takes exactly five four-byte little-endian fields: version at 0, total at 4, processed at 8,
// solved at 12 and the end marker at 16. The size and both marks are checked first, so a file cut
// short or of another kind is refused and leaves *p untouched.
bool ParseProgressFile(const std::string& bytes, BATCH_PROGRESS* p) {
  if (bytes.size() != 20) return false;
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  if (ReadLE<uint32_t>(b) != kConcatVersion || ReadLE<uint32_t>(b + 16) != kProgressEndMarker) return false;
  p->total = ReadLE<int32_t>(b + 4);
  p->processed = ReadLE<int32_t>(b + 8);
  p->solved = ReadLE<int32_t>(b + 12);
  return true;
}

// The file holds a record count and the largest record size, then for each record an image index,
// a length and that many bytes. The result has one slot per image, and an empty slot means no
// solution, which is unambiguous because a record of zero length is refused. A bad header returns
// before the output is touched; a bad record clears it.
bool ParseCombinedSolutions(const PlateSolveEnv& env, const std::string& bytes, int imageCount,
                            std::vector<std::string>* solutions) {
  ByteReader reader(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  int32_t count = 0, largest = 0;
  if (!reader.Read(count) || !reader.Read(largest)) {
    env.Status("ApplyCombinedSolution: No solutions in file.");
    return false;
  }
  if (count <= 0) {
    env.Status("ApplyCombinedSolution: No solutions in file.");
    return false;
  }
  if (count > kMaxCombinedSolutions) {
    env.Status("ApplyCombinedSolution: Invalid number of solutions.");
    return false;
  }
  if (largest < 1 || largest > kMaxCombinedRecordBytes) {
    env.Status("ApplyCombinedSolution: Invalid max size.");
    return false;
  }
  // The clamp keeps a negative count from turning into a huge size_t.
  solutions->assign(static_cast<size_t>(std::max(imageCount, 0)), std::string());
  std::vector<bool> seen(solutions->size(), false);
  for (int32_t r = 0; r < count; ++r) {
    // An abort ends the reading but is not a failure here: the records read so far are kept, the
    // other slots stay empty and the result is still true.
    if (env.IsAbortRequested()) {
      env.Status("ApplyCombinedSolution: Received abort signal");
      break;
    }
    int32_t index = -1, length = 0;
    // Indexes are zero-based: for 3 images 0 to 2 pass and 3 is refused. The range tests must stay
    // ahead of the lookup in seen, which they keep within bounds; seen refuses a second record for
    // the same image.
    if (!reader.Read(index) || index < 0 || index >= imageCount || seen[static_cast<size_t>(index)]) {
      env.Status("ApplyCombinedSolution: Invalid idx.");
      solutions->clear();
      return false;
    }
    std::string record;
    // The length is checked against the announced largest size, itself capped above, before the
    // resize in the comma expression, so a corrupt length cannot ask for a huge allocation.
    if (!reader.Read(length) || length < 1 || length > largest ||
        !(record.resize(static_cast<size_t>(length)), reader.ReadBytes(record.data(), record.size()))) {
      env.Status("ApplyCombinedSolution: Invalid num_bytes");
      solutions->clear();
      return false;
    }
    seen[static_cast<size_t>(index)] = true;
    (*solutions)[static_cast<size_t>(index)] = std::move(record);
  }
  return true;
}

// Names count from one while indexes count from zero: index 0 gives "xy_list_img0001". The
// extraction and the concatenation both find their files through this name.
std::string BatchPlateSolve::XYListName(int index) { return Printf("xy_list_img%04i", index + 1); }

// Needs the reply file of an earlier upload, whose two ids name the result folder on the service.
bool BatchPlateSolve::DownloadSolvedFilename() const {
  std::string id1, id2;
  if (!LoadResponseFile(env_, env_.WorkFile(kUploadReplyFile), &id1, &id2)) {
    env_.Status("DownloadSolvedFilename: Unable to read response file");
    return false;
  }
  if (client_.DownloadFile("/plate_solve_results/" + id1 + "-" + id2 + "/my3.wcs_idx", env_.WorkFile(kIndexNameFile)) !=
      0) {
    env_.Status("DownloadSolvedFilename: Unable to download solved filename.");
    return false;
  }
  return true;
}

// Runs on several workers at once; each index has its own output file, so the calls do not write
// over each other.
bool BatchPlateSolve::CreateXYFileForImage(int downsample, int mode, int index, int* sourceCount) const {
  auto work = LoadImgAtIndex(env_, index, nullptr, false);
  if (!work) {
    env_.Status("CreateXYFileForImage: Unable to load image data.");
    return false;
  }
  return GenerateXYList(env_, &work->image, env_.WorkFile(XYListName(index)), downsample, mode, false, sourceCount,
                        kXYListRowLimitBatch);
}

// An empty set is a success with *imageCount at 0, so the caller must look at the count before
// going on. Once extraction starts, *imageCount holds the full count even if the method then
// fails.
bool BatchPlateSolve::CreateRemainingXYFiles(int downsample, int mode, int* imageCount) const {
  const int count = env_.ImageCount();
  *imageCount = 0;
  if (count > kMaxBatchImages) {
    env_.Status("Error: More than 1000 images in set; please use a smaller set size.");
    return false;
  }
  if (count <= 0) {
    env_.Status("No remaining images in set.");
    return true;
  }
  *imageCount = count;
  env_.Status("Generating XY files for remaining images...");
  // Between 1 and 8 workers; a processor count of 0 still gives one.
  const int workers = std::max(1, std::min(env_.processorCount, 8));
  std::atomic<int> failures{0};
  platform::DispatchGroup group;
  for (int k = 0; k < workers; ++k) {
    // k is captured by value because the loop changes it while workers run. The other captures are
    // references to locals, valid only because group.Wait() comes before any return.
    group.Async([&, k] {
      // Each worker strides through its own images, so none is taken twice: with 3 workers and 8
      // images, worker 0 takes 0, 3, 6, worker 1 takes 1, 4, 7 and worker 2 takes 2, 5.
      for (int i = k; i < count; i += workers) {
        if (env_.IsAbortRequested()) return;
        int sources = 0;
        if (CreateXYFileForImage(downsample, mode, i, &sources)) {
          env_.Status(Printf("Image [%3i/%3i]: %i sources extracted", i + 1, count, sources));
        } else {
          ++failures;
          env_.Status(Printf("ProcessMultiExtract: Unable to create XY file for image number [%i]", i + 1));
        }
      }
    });
  }
  group.Wait();
  env_.Status("serviceGroup completed");
  // Tested before the failures, since a worker stopped by an abort leaves images undone without
  // counting them as failed.
  if (env_.IsAbortRequested()) {
    env_.Status("CreateRemainingXYFiles: Received abort request.");
    return false;
  }
  if (failures > 0) {
    env_.Status(Printf("Failed to extract sources from [%i] images", failures.load()));
    return false;
  }
  return true;
}

// Builds the upload from what earlier steps left: the upload reply, the index name and one XY list
// per image.
bool BatchPlateSolve::ZipRemainingXYFiles(const std::string& id2Retrieved, int referenceIndex, int downsample) const {
  CONCAT_HEADER h;
  if (!LoadResponseFile(env_, env_.WorkFile(kUploadReplyFile), &h.id1, &h.id2)) return false;
  if (!ReadLineWithEnd(env_.WorkFile(kIndexNameFile), &h.indexName)) {
    env_.Status("WriteConcatHeader: Unable to load solved index filename.");
    return false;
  }
  {
    // The enclosing block releases the reference image before the lists of the whole set are read
    // into memory.
    auto work = LoadImgAtIndex(env_, referenceIndex, nullptr, false);
    if (!work) return false;
    h.width = work->image.GetWidth();
    h.height = work->image.GetHeight();
    h.pixelScale = work->image.GetPixelScale();
    // The scale is worked out from the WCS only when the image carries no positive one.
    if (h.pixelScale <= 0 && work->image.HasWCS()) h.pixelScale = work->image.ComputePixelScale();
    work->image.GetCenterRaDec(&h.centreRa, &h.centreDec);
  }
  h.downsample = downsample;
  h.id2Again = id2Retrieved;
  const int count = env_.ImageCount();
  std::vector<std::string> lists(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // One missing list fails the whole step: leaving it out would shift every later list to the
    // wrong image index.
    if (!ReadWhole(env_.WorkFile(XYListName(i)), &lists[static_cast<size_t>(i)])) {
      env_.Status("ZipRemainingXYFiles: Unable to write XY files to concatentation file.");
      return false;
    }
    if (static_cast<long>(lists[static_cast<size_t>(i)].size()) > kMaxBatchListBytes) {
      env_.Status("AddXYFileToConcatFile: XY file exceeds 1MB.");
      env_.Status("ZipRemainingXYFiles: Unable to write XY files to concatentation file.");
      return false;
    }
  }
  const std::string concat = BuildConcatFile(h, lists);
  const std::string path = env_.WorkFile(kConcatFile);
  if (!WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(concat.data()), concat.size()))) {
    env_.Status("ZipRemainingXYFiles: Unable to create concatenation file.");
    return false;
  }
  std::string error;
  if (!GzipFileInPlace(path, &error)) {
    env_.Status("ZipRemainingXYFiles: Unable to zip concatentation file.");
    return false;
  }
  return true;
}

// Sends the zipped file made by ZipRemainingXYFiles. For time 2.5, exposure 30 and 12 images of
// 1024 by 768, img_info reads "2.500000x30.000000x12x1024x768"; the decimal point relies on the
// "C" numeric locale set in main.
bool BatchPlateSolve::UploadXYLists(const SOLVE_IMAGE_INFO& info) const {
  env_.Status("Uploading XY lists...");
  std::string bytes, error;
  if (!ReadUploadFile(env_.WorkFile(std::string(kConcatFile) + ".gz").c_str(), kMaxBatchUploadBytes,
                      "FormatContentFromConcatFile", bytes, error)) {
    env_.Status(error);
    env_.Status("Unable to generate request");
    env_.Status("Upload failed.");
    return false;
  }
  const std::string body = BuildSolveUploadBody(
      bytes, {{"username", env_.username},
              {"password", env_.password},
              {"img_info", Printf("%fx%fx%ix%ix%i", info.obsTime, info.exposure, info.imageCount, info.width,
                                  info.height)}});
  env_.Status("Beginning upload...");
  if (!client_.PostBody("/upload_batch_solve.php", body)) {
    env_.Status("Upload failed.");
    return false;
  }
  env_.Status("Upload complete");
  return true;
}

// Polls for numbered progress files, batch_done_file_000, then 001 and so on, until one reports
// every image processed. The outputs follow the latest valid file, so after a failure or an abort
// they hold the last known progress.
bool BatchPlateSolve::CheckSolveStatusBatch(int* solved, int* total) const {
  *solved = 0;
  *total = 0;
  std::string id1, id2;
  if (!LoadResponseFile(env_, env_.WorkFile(kUploadReplyFile), &id1, &id2)) return false;
  const double start = env_.Now();
  double lastProgress = start;
  int k = 0;
  const std::string local = env_.WorkFile(kDoneFile);
  while (!env_.IsAbortRequested()) {
    const int r = client_.DownloadFile(BatchPath(id1, id2, Printf("batch_done_file_%03i", k)), local);
    if (r == -1) {
      env_.Status("CheckSolveStatusBatch: Unable to check solution status");
      return false;
    }
    std::string bytes;
    BATCH_PROGRESS p;
    // A file that is absent, unreadable or malformed counts as not ready yet: the same number is
    // asked for again after a second. The time limit runs from the last valid file, not from the
    // start, so a long batch may go on while progress keeps arriving.
    if (r == 2 || !ReadWhole(local, &bytes) || !ParseProgressFile(bytes, &p)) {
      if (env_.Now() - lastProgress > kBatchNoProgressLimit) {
        env_.Status("CheckSolveStatusBatch: No progress from the service; giving up.");
        return false;
      }
      env_.Sleep(1);
      continue;
    }
    lastProgress = env_.Now();
    *solved = p.solved;
    *total = p.total;
    env_.Status(Printf("Status: [%3i/%3i] solutions found.", p.solved, p.total));
    ++k;
    // The next number is requested at once, without a pause. With 4 of 10 processed the loop goes
    // on; with 10 of 10 processed and 7 solved it ends in success, and with none solved in
    // failure.
    if (p.processed < p.total) continue;
    if (p.solved <= 0) {
      env_.Status("Failed to solve remaining images.");
      return false;
    }
    env_.Status(Printf("Solved %i/%i images", p.solved, p.total));
    env_.Status(Printf("Solve time: %i seconds", static_cast<int>(env_.Now() - start)));
    return true;
  }
  env_.Status("CheckSolveStatusBatch: Received abort request.");
  return false;
}

bool BatchPlateSolve::RetrieveCombinedSolution() const {
  std::string id1, id2;
  if (!LoadResponseFile(env_, env_.WorkFile(kUploadReplyFile), &id1, &id2)) return false;
  // At most five queries. An answer of 2 waits a second and tries again, 1 leads to the download,
  // and 0 or -1 ends the attempts at once.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (env_.IsAbortRequested()) {
      env_.Status("RetrieveCombinedSolution: Received abort request.");
      return false;
    }
    const int done = client_.QueryDone(id1, id2, true);
    if (done == 0) {
      env_.Status("RetrieveCombinedSolution: No solution.");
      return false;
    }
    if (done == -1) {
      env_.Status("RetrieveCombinedSolution: Error connecting to server.");
      return false;
    }
    if (done == 2) env_.Sleep(1);
    if (done != 1) continue;
    if (client_.DownloadFile(BatchPath(id1, id2, "combined_solutions.gz"), env_.WorkFile(kCombinedGz)) != 0) return false;
    env_.Status("Retrieved combined solution file OK");
    return true;
  }
  env_.Status("RetrieveCombinedSolution: Unable to retrieve combined solution file.");
  return false;
}

// The cap applies to the expanded data, whose size cannot be judged from that of the compressed
// download.
bool BatchPlateSolve::ExtractCombinedSolution() const {
  std::string error;
  if (!GunzipFileCapped(env_.WorkFile(kCombinedGz), env_.WorkFile(kCombinedFile), kMaxCombinedFileBytes, &error)) {
    env_.Status("ExtractCombinedSolution: " + error);
    return false;
  }
  return true;
}

bool BatchPlateSolve::ApplyCombinedSolution(int referenceIndex) const {
  std::string bytes;
  if (!ReadWhole(env_.WorkFile(kCombinedFile), &bytes)) return false;
  const int count = env_.ImageCount();
  std::vector<std::string> solutions;
  if (!ParseCombinedSolutions(env_, bytes, count, &solutions)) return false;
  // Clamped to 3 to 8 processors, less two: 1 to 6 workers, for example 2 on four processors and 6
  // on sixteen.
  const int workers = std::min(std::max(env_.processorCount, 3), 8) - 2;
  platform::DispatchGroup group;
  for (int k = 0; k < workers; ++k) {
    group.Async([&, k] {
      for (int i = k; i < count; i += workers) {
        // In range because a successful parse returns one slot per image. The workers only read
        // the shared vector, and it outlives them through the Wait below.
        const std::string& solution = solutions[static_cast<size_t>(i)];
        if (solution.empty()) {
          env_.Status(Printf("Image [%3i/%3i]: No solution; skipping...", i + 1, count));
          continue;
        }
        env_.Status(Printf("Image [%3i/%3i]: Applying solution...", i + 1, count));
        // The reference image is passed over even when the service returned a solution for it.
        if (i == referenceIndex) continue;
        std::string path;
        if (!env_.ImagePath(i, &path) ||
            !ApplySolution(env_, path, {}, solution.data(), static_cast<long>(solution.size()), false)) {
          env_.Status("ApplyCombinedSolution: Unable to apply solution");
          return;
        }
      }
    });
  }
  group.Wait();
  return true;
}
