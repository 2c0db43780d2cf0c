// Reader of the Earth outline file.
#include "satellites/earth_polygons.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// Reads a text outline into a list of vertices that carry polygon starts. ReadEarthPolygons takes
// the file line by line, hands the lines that look numeric to ParsePolygonLine, and holds the
// start mark of a NEW line until a vertex has parsed.
bool ParsePolygonLine(const char* line, double* x, double* y, double* z) {
  constexpr size_t kMaxToken = 255;
  double values[3] = {0, 0, 0};
  int count = 0;
  const char* p = line;
  auto atEnd = [](char c) { return c == '\0' || c == '\r' || c == '\n'; };
  while (!atEnd(*p)) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    const char* start = p;
    while (!atEnd(*p) && *p != ' ') ++p;
    const size_t length = static_cast<size_t>(p - start);
    if (length > kMaxToken) return false;
    // Tokens after the third are counted but not stored, so "1 2 3 4" ends with a count of 4 and
    // is refused.
    if (count < 3) {
      char token[kMaxToken + 1];
      std::memcpy(token, start, length);
      token[length] = '\0';
      values[count] = std::atof(token);
    }
    ++count;
  }
  if (count != 3) return false;
  *x = values[0];
  *y = values[1];
  *z = values[2];
  return true;
}

bool ReadEarthPolygons(const std::string& path, std::vector<EARTH_POLYGON_POINT>& out) {
  out.clear();
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  char line[4096];
  bool startNext = false;
  while (std::fgets(line, 4095, file.get())) {
    if (std::strncmp(line, "NEW", 3) == 0) {
      startNext = true;
      continue;
    }
    if (std::strncmp(line, "END", 3) == 0) continue;
    if (line[0] != '-' && !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    EARTH_POLYGON_POINT point;
    if (!ParsePolygonLine(line, &point.x, &point.y, &point.z)) continue;
    point.start = startNext;
    // Cleared only after a line has parsed, so a malformed line right after NEW does not use up
    // the start mark.
    startNext = false;
    out.push_back(point);
  }
  return true;
}
