// The standard-field replies and the stars' place on an image.
#include "transforms/std_field_parse.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "astrometry/catalog_cells.h"
#include "core/astro_math.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "image/wcs_solution.h"

namespace {

// The parse buffers of the field list (including the terminator).
constexpr size_t kListNumberText = 32;
// The cell buffers of a photometry row (including the terminator).
constexpr size_t kCellText = 64;
constexpr size_t kLabelCellText = 112;
constexpr int kCellsPerRow = 10;

size_t FindNoCase(const std::string& text, const char* tag, size_t from) {
  const size_t n = std::strlen(tag);
  if (n == 0 || from > text.size()) return std::string::npos;
  auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), tag, tag + n,
                        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                    std::tolower(static_cast<unsigned char>(b)); });
  return it == text.end() ? std::string::npos : static_cast<size_t>(it - text.begin());
}

std::string Cut(const std::string& text, size_t buffer) { return text.substr(0, buffer - 1); }

template <size_t N>
void CopyField(char (&field)[N], const std::string& text) {
  CopyTextBounded(field, text.c_str(), static_cast<int>(N));
}

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

size_t ExtractTagText(const std::string& text, size_t from, const char* startTag, std::string* out) {
  const size_t start = FindNoCase(text, startTag, from);
  if (start == std::string::npos) return std::string::npos;
  const size_t begin = start + std::strlen(startTag);
  const size_t end = text.find("</", begin);
  if (end == std::string::npos) return std::string::npos;
  *out = text.substr(begin, end - begin);
  return end;
}

std::vector<STD_FIELD_ITEM> ParseFieldList(const std::string& text) {
  std::vector<STD_FIELD_ITEM> fields;
  size_t pos = 0;
  std::string id, name, ra, dec, fov, count;
  while (true) {
    if ((pos = ExtractTagText(text, pos, "<StandardField><Id>", &id)) == std::string::npos) break;
    if ((pos = ExtractTagText(text, pos, "</Id><Name>", &name)) == std::string::npos) break;
    if ((pos = ExtractTagText(text, pos, "</Name><RA>", &ra)) == std::string::npos) break;
    if ((pos = ExtractTagText(text, pos, "</RA><Dec>", &dec)) == std::string::npos) break;
    if ((pos = ExtractTagText(text, pos, "</Dec><Fov>", &fov)) == std::string::npos) break;
    if ((pos = ExtractTagText(text, pos, "</Fov><Count>", &count)) == std::string::npos) break;
    STD_FIELD_ITEM field = NewStdField();
    CopyField(field.id, id);
    CopyField(field.name, name);
    field.ra = Number(Cut(ra, kListNumberText));
    field.dec = Number(Cut(dec, kListNumberText));
    field.fov = Number(Cut(fov, kListNumberText));
    field.count = std::atoi(Cut(count, kListNumberText).c_str());
    fields.push_back(field);
  }
  return fields;
}

double ParseDegreesCell(const std::string& cell) {
  const size_t open = cell.find('[');
  if (open == std::string::npos) return 0;
  const size_t deg = cell.find("&deg;", open + 1);
  if (deg == std::string::npos) return 0;
  return Number(cell.substr(open + 1, deg - open - 1));
}

void ParseMagnitudeCell(const std::string& cell, double* mag, double* err) {
  *mag = kNoStdMagnitude;
  *err = kNoStdMagnitude;
  const size_t open = cell.find(" (");
  if (open == std::string::npos) return;
  *mag = Number(cell.substr(0, open));
  const size_t close = cell.find(')', open + 2);
  if (close != std::string::npos) *err = Number(cell.substr(open + 2, close - open - 2));
}

bool ParseFieldPhotometry(const std::string& text, STD_FIELD_ITEM& field, std::vector<STD_FIELD_STAR>& stars) {
  size_t pos = FindNoCase(text, "<tbody>", 0);
  if (pos == std::string::npos) return false;
  while (true) {
    const size_t row = FindNoCase(text, "<tr>", pos);
    if (row == std::string::npos) break;
    const size_t tableEnd = FindNoCase(text, "</tbody>", pos);
    if (tableEnd != std::string::npos && tableEnd < row) break;
    // The cells of this row only: a short row does not borrow the next row's cells.
    const size_t rowEnd = FindNoCase(text, "</tr>", row);
    const std::string rowText = text.substr(0, rowEnd == std::string::npos ? text.size() : rowEnd);
    std::string cells[kCellsPerRow];
    size_t at = row;
    int found = 0;
    for (; found < kCellsPerRow; ++found) {
      std::string cell;
      at = ExtractTagText(rowText, at, "<td>", &cell);
      if (at == std::string::npos) break;
      cells[found] = Cut(cell, found == 3 ? kLabelCellText : kCellText);
    }
    if (found < kCellsPerRow) break;
    pos = at;

    STD_FIELD_STAR star = NewStdStar();
    CopyField(star.fieldId, field.id);
    CopyField(star.fieldName, field.name);
    CopyField(star.auid, cells[0]);
    star.ra = ParseDegreesCell(cells[1]);
    star.dec = ParseDegreesCell(cells[2]);
    const size_t strong = FindNoCase(cells[3], "<strong>", 0);
    CopyField(star.label, strong == std::string::npos ? cells[3] : cells[3].substr(strong + 8));
    ParseMagnitudeCell(cells[4], &star.magU, &star.errU);
    ParseMagnitudeCell(cells[5], &star.magB, &star.errB);
    ParseMagnitudeCell(cells[6], &star.magV, &star.errV);
    ParseMagnitudeCell(cells[8], &star.magR, &star.errR);
    ParseMagnitudeCell(cells[9], &star.magI, &star.errI);
    stars.push_back(star);
    ++field.actual;
  }
  return true;
}

std::string FieldPhotometryPath(const STD_FIELD_ITEM& field) {
  const bool north = field.dec > 0;
  return FormatText(
      "/vsp/photometry/?title=NGC+1252&ra=%f&dec=%f&fov=%i&maglimit=%s&special=std_field&all=on&north=%s&east=%s",
      field.ra, field.dec, static_cast<int>(std::lround(field.fov)), field.fov <= 43 ? "16.0" : "14.5",
      north ? "up" : "down", north ? "left" : "right");
}

void LocateStdStars(std::vector<STD_FIELD_STAR>& stars, const WCS_SOLUTION* wcs, int width, int height) {
  for (STD_FIELD_STAR& star : stars) {
    star.x = 0;
    star.y = 0;
    star.onImage = 0;
    if (!wcs) continue;
    const double ra = std::fmod(star.ra + 720.0, 360.0);
    const std::array<double, 2> p = WcsSkyToPixel(*wcs, ra, star.dec);
    const double column = std::trunc(p[0] + 0.5);
    const double row = std::trunc(p[1] + 0.5);
    if (column < 0 || column >= width || row < 0 || row >= height) continue;
    if (!IsPixelAtSkyPosition(*wcs, ra, star.dec, p[0], p[1])) continue;
    star.onImage = 1;
    star.x = p[0];
    star.y = p[1];
  }
}

const STD_FIELD_STAR* FindNearestStdStar(const std::vector<STD_FIELD_STAR>& stars, double ra, double dec,
                                         double pixelScale) {
  const STD_FIELD_STAR* best = nullptr;
  double bestDistance = 0;
  for (const STD_FIELD_STAR& star : stars) {
    const double d = AngularSeparation(ra, dec, star.ra, star.dec);
    if (d > 5 * pixelScale) continue;
    if (!best || d < bestDistance) {
      best = &star;
      bestDistance = d;
    }
  }
  return best;
}
