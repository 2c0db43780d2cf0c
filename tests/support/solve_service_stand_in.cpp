/*
 * Plays the plate-solving web service for tests by running solve-field on this machine. A POST
 * goes through Handle to Upload, which solves the star lists before it replies and stores the
 * outcome under a new id; later GETs reach Results, which looks the id up and answers the polls
 * and downloads. The requests and counters are shared between handlers under one mutex, which is
 * not held while the solver runs. The index files must be built first, as their configuration is
 * part of the setup. The client's side gets an environment with a simulated clock.
 */
#include "support/solve_service_stand_in.h"

#include <unistd.h>
#include <zlib.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "astrometry/xy_list_file.h"
#include "image/fits_header.h"
#include "platform/child_process.h"
#include "support/gzip_bytes.h"
#include "support/python_reference.h"
#include "support/fits_bytes.h"
#include "support/multipart_body.h"

namespace testsupport {

namespace {

std::string Gunzip(const std::string& in) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
  inflateInit2(&z, 15 + 16);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  std::string out;
  char buf[65536];
  int r = Z_OK;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof(buf);
    r = inflate(&z, Z_NO_FLUSH);
    out.append(buf, sizeof(buf) - z.avail_out);
  } while (r == Z_OK);
  inflateEnd(&z);
  // Only a stream that reached its end counts. Cut-off or damaged input leaves the loop with
  // another code and gives an empty string, not the part unpacked so far.
  return r == Z_STREAM_END ? out : std::string();
}

// Reads a value at pos and moves pos on. Past the end of the data it returns zero but still
// advances, so a short body yields zeros and no read outside the string. The bytes are taken in
// the machine's own order, which must be little-endian.
template <class T>
T LE(const std::string& b, size_t& pos) {
  T v{};
  if (pos + sizeof(T) <= b.size()) std::memcpy(&v, b.data() + pos, sizeof(T));
  pos += sizeof(T);
  return v;
}

template <class T>
void PutLE(std::string& out, T v) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  out.append(bytes, sizeof(T));
}

// FITS tables store floats with the highest byte first: the bytes 3F 80 00 00 become 0x3F800000,
// which is 1.0.
float BigEndianFloat(const char* p) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = (bits << 8) | static_cast<uint8_t>(p[i]);
  return std::bit_cast<float>(bits);
}

int CardInt(const std::string& block, const std::string& keyword) {
  for (size_t pos = 0; pos + 80 <= block.size(); pos += 80) {
    // A header is a row of 80-character cards. The blank after the keyword keeps NAXIS from
    // matching NAXIS2, and it also means that the keyword must be shorter than eight characters.
    // The value starts at offset 10, behind the "= ".
    if (block.compare(pos, keyword.size(), keyword) == 0 && block[pos + keyword.size()] == ' ') {
      return std::atoi(block.substr(pos + 10, 20).c_str());
    }
  }
  return -1;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HttpReply Reply(int status, std::string body, std::string type = "text/plain") {
  HttpReply r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = std::move(type);
  return r;
}

}  // namespace

// What one upload left behind. An empty WCS text stands for an image without a solution, and the
// two poll counters let each request go through its own waiting phase.
struct SolveServiceStandIn::Request {
  bool batch = false;
  int queuePolls = 0;
  int donePolls = 0;
  std::string wcs;                // single solve
  std::vector<std::string> wcsOf;  // batch: per image
  int solved = 0;
};

std::vector<double> MaxWcsSeparations(int width, int height,
                                      const std::vector<std::pair<std::string, std::string>>& pairs, int margin) {
  std::vector<std::string> args = {std::to_string(width), std::to_string(height), std::to_string(margin)};
  for (const auto& [a, b] : pairs) {
    args.push_back(a);
    args.push_back(b);
  }
  const auto r = RunPythonScript(FixtureDir() / "astrometry" / "wcs_compare.py", args);
  std::vector<double> out;
  std::istringstream in(r.out);
  double v = 0;
  while (in >> v) out.push_back(v);
  // If the script fails or prints the wrong count of numbers, every pair gets 1e9, so a test with
  // an upper limit fails and the result still has one entry per pair.
  if (!r.Succeeded() || out.size() != pairs.size()) out.assign(pairs.size(), 1e9);
  return out;
}

std::string ReadIsReference(const std::string& path) {
  CFITSHeader h;
  std::string text;
  if (!h.ReadFile(path, false) || !h.GetText("T_IS_REF", &text)) return "";
  return ParseFITSValue(text);
}

// The functions stored in env_ capture this object, so it must outlive their use and stay at its
// address.
SolveTestEnv::SolveTestEnv(std::string host, std::string workFolder, std::vector<std::string> frames)
    : frames_(std::move(frames)) {
  env_.host = std::move(host);
  env_.username = "observer";
  env_.password = "secret";
  env_.workFolder = std::move(workFolder);
  env_.processorCount = 2;
  env_.imageCount = [this] { return static_cast<int>(frames_.size()); };
  env_.imagePath = [this](int i, std::string* p) {
    if (i < 0 || i >= static_cast<int>(frames_.size())) return false;
    *p = frames_[static_cast<size_t>(i)];
    return true;
  };
  env_.status = [this](const std::string& t) {
    std::lock_guard lock(mutex_);
    lines_.push_back(t);
  };
  env_.now = [this] { return clock_.load(); };
  // Moves the simulated clock forward without waiting, so polling pauses and timeouts pass at
  // once.
  env_.sleep = [this](double s) { clock_.store(clock_.load() + s); };
}

bool SolveTestEnv::Logged(const std::string& line) const {
  std::lock_guard lock(mutex_);
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

bool ToolOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (true) {
    const std::size_t end = rest.find(':');
    const std::string_view dir = rest.substr(0, end);
    // An empty PATH entry means the current folder, as in "/bin::/usr/bin". An unset PATH is
    // handled as one such entry.
    const std::filesystem::path file = std::filesystem::path(dir.empty() ? "." : dir) / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && access(file.c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) return false;
    rest.remove_prefix(end + 1);
  }
}

std::string MissingSolveTool() {
  for (const char* tool : {"solve-field", "build-astrometry-index"}) {
    if (!ToolOnPath(tool)) return tool;
  }
  return {};
}

// Builds one index per preset and lists them in a solver configuration. The configuration path is
// set only after all builds have succeeded; a failed build returns early without it. Preset 2
// gives index-2.fits with the id 9002.
SolverSetup BuildSolverIndex(const std::string& catalogue, const std::string& dir, int presetLow, int presetHigh,
                             double scaleLow, double scaleHigh) {
  SolverSetup setup;
  setup.scaleLow = scaleLow;
  setup.scaleHigh = scaleHigh;
  std::string config = "cpulimit 30\nadd_path " + dir + "\n";
  for (int p = presetLow; p <= presetHigh; ++p) {
    const std::string index = dir + "/index-" + std::to_string(p) + ".fits";
    const auto r = platform::ChildProcess::Run({"build-astrometry-index", "-i", catalogue, "-o", index, "-P",
                                                std::to_string(p), "-E", "-S", "MAG", "-I",
                                                std::to_string(9000 + p), "-s", "1"});
    if (!r.Succeeded()) return setup;
    config += "index " + index + "\n";
  }
  setup.configFile = dir + "/astrometry.cfg";
  WriteBinaryFile(setup.configFile, config);
  return setup;
}

bool RunSolveField(const SolverSetup& setup, const std::string& input, const std::string& dir, const std::string& wcsOut,
                   bool isList, int width, int height, const std::string& ra, const std::string& dec) {
  std::vector<std::string> args = {"solve-field", "--config", setup.configFile, "--overwrite", "--no-plots",
                                   "--no-verify", "--no-remove-lines", "--uniformize", "0", "--scale-units",
                                   "arcsecperpix", "--scale-low",
                                   std::to_string(setup.scaleLow), "--scale-high", std::to_string(setup.scaleHigh),
                                   "--cpulimit", std::to_string(setup.cpuLimit), "--tweak-order", std::to_string(setup.tweakOrder), "--dir", dir, "--new-fits", "none",
                                   "--corr", "none", "--rdls", "none", "--match", "none", "--index-xyls", "none",
                                   "--solved", "none", "--wcs", wcsOut};
  // A star list carries no picture, so the solver has to be told the image size and which columns
  // hold the positions and the brightness.
  if (isList) {
    for (const std::string& a : {std::string("--width"), std::to_string(width), std::string("--height"),
                                 std::to_string(height), std::string("--x-column"), std::string("X"),
                                 std::string("--y-column"), std::string("Y"), std::string("--sort-column"),
                                 std::string("FLUX")}) {
      args.push_back(a);
    }
  }
  // A given position limits the search to one degree around it. Without ra, dec is ignored and the
  // whole sky is searched.
  if (!ra.empty()) {
    for (const std::string& a : {std::string("--ra"), ra, std::string("--dec"), dec, std::string("--radius"),
                                 std::string("1")}) {
      args.push_back(a);
    }
  }
  args.push_back(input);
  platform::ChildOptions options;
  options.timeoutSeconds = 120;
  platform::ChildProcess::Run(args, options);
  // Success is judged by the WCS file alone, not by the exit status, so wcsOut must name a file
  // that does not exist before the call.
  return std::filesystem::exists(wcsOut);
}

SolveServiceStandIn::SolveServiceStandIn(SolverSetup setup) : setup_(std::move(setup)) {
  server_ = std::make_unique<HttpsTestServer>([this](const HttpRequest& r) { return Handle(r); });
}

// Takes the server down first, while the mutex and the requests used by its handler still exist.
SolveServiceStandIn::~SolveServiceStandIn() { server_.reset(); }

std::map<std::string, std::string> SolveServiceStandIn::LastFields() const {
  std::lock_guard lock(mutex_);
  return lastFields_;
}

int SolveServiceStandIn::Solves() const {
  std::lock_guard lock(mutex_);
  return solves_;
}

std::string SolveServiceStandIn::SolveList(const std::string& bytes, const std::string& name) {
  // FITS data comes in blocks of 2880 bytes: here the primary header, then the table header, so
  // the rows start at 5760. Each row holds four 4-byte floats, so 10 rows need 5760 + 160 = 5920
  // bytes. Lists that are shorter, or have no rows, give an empty result, just like a failed
  // solve.
  if (bytes.size() < 5760) return {};
  const std::string table = bytes.substr(2880, 2880);
  const int rows = CardInt(table, "NAXIS2"), width = CardInt(table, "IMAGEW"), height = CardInt(table, "IMAGEH");
  if (rows <= 0 || bytes.size() < 5760 + 16 * static_cast<size_t>(rows)) return {};
  // The program's positions put the first pixel's centre at 0.5; solve-field's at 1.
  std::vector<XY_SOURCE> shifted;
  for (int i = 0; i < rows; ++i) {
    const char* p = bytes.data() + 5760 + 16 * i;
    shifted.push_back({BigEndianFloat(p) + 0.5f, BigEndianFloat(p + 4) + 0.5f, BigEndianFloat(p + 8),
                       BigEndianFloat(p + 12)});
  }
  const std::string dir = (dir_ / name).string();
  std::filesystem::create_directories(dir);
  const std::string list = dir + "/list.xy";
  WriteBinaryFile(list, BuildXYListFile(width, height, shifted, rows));
  const std::string wcs = dir + "/my3.wcs";
  if (!RunSolveField(setup_, list, dir, wcs, true, width, height)) return {};
  // Locked only after the solver has finished, so other requests can be answered during a long
  // run. Only successful solves are counted.
  std::lock_guard lock(mutex_);
  ++solves_;
  return ReadFile(wcs);
}

// Solves everything before replying, so the client learns the id when the result is already
// stored; the waiting it sees later comes from the poll counters alone.
HttpReply SolveServiceStandIn::Upload(const HttpRequest& request, bool batch) {
  const auto parts = ParseMultipart(request.headers.count("content-type") ? request.headers.at("content-type") : "",
                                    request.body);
  // A malformed upload is refused in the text of the reply, with the HTTP status still 200.
  if (!parts || parts->empty() || (*parts)[0].name != "fileToUpload") return Reply(200, "Not a valid request\n");
  std::map<std::string, std::string> fields;
  // If a field name occurs twice, the later part replaces the earlier one.
  for (const auto& p : *parts) fields[p.name] = p.data;
  auto req = std::make_shared<Request>();
  req->batch = batch;
  std::string id;
  {
    std::lock_guard lock(mutex_);
    lastFields_ = fields;
    ++next_;
    // The number appears in both halves of the id: 3 gives "r3-k3".
    id = "r" + std::to_string(next_) + "-k" + std::to_string(next_);
  }
  if (!batch) {
    req->wcs = SolveList((*parts)[0].data, id);
  } else {
    const std::string concat = Gunzip((*parts)[0].data);
    size_t pos = 4;
    // Reads a string stored behind its 32-bit length. A negative length, or one that runs past the
    // end, gives an empty string; a negative one does not move the position back.
    auto text = [&] {
      const int32_t n = LE<int32_t>(concat, pos);
      std::string s = n > 0 && pos + n <= concat.size() ? concat.substr(pos, n) : std::string();
      pos += static_cast<size_t>(std::max(n, 0));
      return s;
    };
    // These fields are read only to move pos forward to the image count. Their order and sizes
    // must match what the client writes, or everything after them is misread.
    text();
    text();
    pos += 8;
    const double ra = LE<double>(concat, pos), dec = LE<double>(concat, pos);
    pos += 16 + 8;
    text();
    text();
    const int32_t n = LE<int32_t>(concat, pos);
    std::vector<int32_t> sizes;
    // All sizes come before the first list, so they are collected first. With sizes 100 and 250,
    // the second list starts 100 bytes after the first.
    for (int i = 0; i < n; ++i) sizes.push_back(LE<int32_t>(concat, pos));
    (void)ra;
    (void)dec;
    for (int i = 0; i < n; ++i) {
      // An unsolved image still gets an empty entry, so the position in wcsOf remains the image
      // index.
      req->wcsOf.push_back(SolveList(concat.substr(pos, sizes[i]), id + "_" + std::to_string(i)));
      pos += sizes[i];
      if (!req->wcsOf.back().empty()) ++req->solved;
    }
  }
  {
    // The request is published only when complete, so a poll cannot find it half filled.
    std::lock_guard lock(mutex_);
    requests_[id] = req;
  }
  return Reply(200, "Upload accepted [" + id + "] thank you\n");
}

// Splits the target at its slashes: "/plate_solve_results/r3-k3/my3.wcs" gives the kind, the id
// "r3-k3" and the file "my3.wcs". Without a second or third part, the id or file is empty. The
// lock is held to the end because the polls change the request's counters.
HttpReply SolveServiceStandIn::Results(const std::string& target) {
  // /<kind>/<id1>-<id2>[/<file>]
  const size_t a = target.find('/', 1);
  const std::string kind = target.substr(1, a == std::string::npos ? std::string::npos : a - 1);
  const std::string rest = a == std::string::npos ? "" : target.substr(a + 1);
  const size_t b = rest.find('/');
  const std::string id = rest.substr(0, b);
  const std::string file = b == std::string::npos ? "" : rest.substr(b + 1);
  std::lock_guard lock(mutex_);
  auto it = requests_.find(id);
  if (it == requests_.end()) return Reply(404, "not found");
  Request& r = *it->second;
  if (kind == "plate_solve_queue" || kind == "plate_solve_queue_batch") {
    // The counter is compared before it grows, so queueWaits_ = 2 answers "2", "2" and then "0".
    return Reply(200, r.queuePolls++ < queueWaits_ ? "2\n" : "0\n");
  }
  if (kind == "plate_solve_results") {
    if (file == "done.txt") {
      // Works like the queue counter: with doneNotFound_ = 1 the first poll gets a 404 and the
      // second the outcome.
      if (r.donePolls++ < doneNotFound_) return Reply(404, "not yet");
      return Reply(200, r.wcs.empty() ? "NoSolution\n" : "Solved\n");
    }
    if (file == "my3.solved") return r.wcs.empty() ? Reply(404, "no") : Reply(200, std::string(1, '\1'));
    if (file == "my3.wcs") return r.wcs.empty() ? Reply(404, "no") : Reply(200, r.wcs);
    if (file == "my3.wcs_idx") return Reply(200, "index-stand-in.fits\n");
  }
  if (kind == "plate_solve_results_batch") {
    const int n = static_cast<int>(r.wcsOf.size());
    if (file == "batch_done_file_000") {
      // The reply is binary, five 32-bit values or 20 bytes, with the image count written twice
      // before the number solved.
      std::string p;
      PutLE<uint32_t>(p, 0x1FFFF);
      PutLE<int32_t>(p, n);
      PutLE<int32_t>(p, n);
      PutLE<int32_t>(p, r.solved);
      PutLE<uint32_t>(p, 0x20013);
      return Reply(200, p);
    }
    if (file == "done_combined_solution.txt") return Reply(200, r.solved > 0 ? "Solved\n" : "NoSolution\n");
    if (file == "combined_solutions.gz") {
      std::string records;
      int32_t largest = 1;
      for (int i = 0; i < n; ++i) {
        // Unsolved images get no record, which is why each record starts with its image index.
        // With images 0 and 2 solved out of three, two records follow, numbered 0 and 2.
        if (r.wcsOf[i].empty()) continue;
        PutLE<int32_t>(records, i);
        PutLE<int32_t>(records, static_cast<int32_t>(r.wcsOf[i].size()));
        records += r.wcsOf[i];
        largest = std::max<int32_t>(largest, static_cast<int32_t>(r.wcsOf[i].size()));
      }
      // The header is built last because the largest size is known only after the loop. It starts
      // from 1, so it is never zero even when nothing was solved.
      std::string body;
      PutLE<int32_t>(body, r.solved);
      PutLE<int32_t>(body, largest);
      return Reply(200, GzipBytes(body + records), "application/octet-stream");
    }
  }
  return Reply(404, "not found");
}

// Upload paths must match exactly, while any GET goes to Results, which answers unknown ids and
// files with a 404.
HttpReply SolveServiceStandIn::Handle(const HttpRequest& request) {
  if (request.method == "POST" && request.target == "/upload.php") return Upload(request, false);
  if (request.method == "POST" && request.target == "/upload_batch_solve.php") return Upload(request, true);
  if (request.method == "GET") return Results(request.target);
  return Reply(404, "not found");
}

}  // namespace testsupport
