// Parsing the solve service's reply and status files.
#include "astrometry/solve_reply.h"

#include <cstdlib>
#include <fstream>

#include "astrometry/plate_solve_env.h"

bool IsValidRequestId(std::string_view id) {
  if (id.empty() || id.size() > kMaxRequestIdLength) return false;
  for (char c : id) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

int ParseUploadReplyLine(std::string_view line, std::string* id1, std::string* id2) {
  if (line.find("Not a valid request") != std::string_view::npos) return kReplyRefused;
  const size_t open = line.find('[');
  if (open == std::string_view::npos) return 101;
  const size_t dash = line.find('-', open + 1);
  if (dash == std::string_view::npos) return 102;
  const std::string_view first = line.substr(open + 1, dash - open - 1);
  if (!IsValidRequestId(first)) return 103;
  const size_t close = line.find(']', dash + 1);
  if (close == std::string_view::npos) return 104;
  const std::string_view second = line.substr(dash + 1, close - dash - 1);
  if (!IsValidRequestId(second)) return 105;
  *id1 = first;
  *id2 = second;
  return kReplyOk;
}

std::optional<std::string> ReadFirstLine(const std::string& path, size_t maxChars, bool* opened) {
  std::ifstream in(path, std::ios::binary);
  if (opened) *opened = static_cast<bool>(in);
  if (!in) return std::nullopt;
  std::string line;
  char c = 0;
  bool any = false;
  while (line.size() < maxChars && in.get(c)) {
    any = true;
    if (c == '\n') break;
    line.push_back(c);
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool LoadResponseFile(const PlateSolveEnv& env, const std::string& path, std::string* id1, std::string* id2) {
  bool opened = false;
  const auto line = ReadFirstLine(path, 4094, &opened);
  if (!opened) {
    env.Status("LoadResponseFile: Unable to open response file");
    return false;
  }
  if (!line) {
    env.Status("LoadResponseFile: Unable to read response file");
    return false;
  }
  const int code = ParseUploadReplyLine(*line, id1, id2);
  if (code == kReplyRefused) {
    env.Status("LoadResponseFile: Not a valid request.");
    return false;
  }
  if (code != kReplyOk) {
    env.Status("LoadResponseFile: Unrecognized response (" + std::to_string(code) + ").");
    return false;
  }
  return true;
}

int CheckQueueFile(const PlateSolveEnv& env, const std::string& path) {
  bool opened = false;
  const auto line = ReadFirstLine(path, 1022, &opened);
  if (!opened) {
    env.Status("CheckQueueFile: Could not open received response file.");
    return -1;
  }
  if (!line) {
    env.Status("CheckQueueFile: Invalid response file received (1)");
    return -1;
  }
  if (line->empty()) {
    env.Status("CheckQueueFile: Invalid response file received (2)");
    return -1;
  }
  return std::atoi(line->c_str());
}

int CheckDoneFile(const PlateSolveEnv& env, const std::string& path) {
  bool opened = false;
  const auto line = ReadFirstLine(path, 1022, &opened);
  if (!opened) {
    env.Status("CheckDoneFile: Could not open received response file.");
    return -1;
  }
  return line && line->find("NoSolution") != std::string::npos ? 0 : 1;
}
