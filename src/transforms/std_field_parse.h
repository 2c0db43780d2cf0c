// Reading the replies of the standard-field services: the field list, a field's photometry page,
// the request path of that page, and where the standard stars lie on an image.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "transforms/std_field_records.h"

struct WCS_SOLUTION;

// Path of the field list on the service host.
constexpr const char* kStdFieldListPath = "/vsx/index.php?view=api.std_fields";

// Finds startTag at or after `from` without regard to case and copies what follows up to the next
// "</" into *out; returns the position of that "</", or npos when either is missing.
size_t ExtractTagText(const std::string& text, size_t from, const char* startTag, std::string* out);

// The complete fields of a field-list reply, in order; parsing ends at the first incomplete one.
std::vector<STD_FIELD_ITEM> ParseFieldList(const std::string& text);

// The number between the first "[" and the following "&deg;"; 0 when either is missing.
double ParseDegreesCell(const std::string& cell);
// "12.345 (0.012)": magnitude and error; -99 for what the cell does not give.
void ParseMagnitudeCell(const std::string& cell, double* mag, double* err);

// Appends the stars of a photometry page to `stars` (adding them to field.actual); false when the
// page has no table. A row of fewer than ten cells ends the page.
bool ParseFieldPhotometry(const std::string& text, STD_FIELD_ITEM& field, std::vector<STD_FIELD_STAR>& stars);

// The photometry page's request path of a field.
std::string FieldPhotometryPath(const STD_FIELD_ITEM& field);

// Sets x, y and onImage of every star for an image of that size and plate solution (null: no
// solution, every star off the image).
void LocateStdStars(std::vector<STD_FIELD_STAR>& stars, const WCS_SOLUTION* wcs, int width, int height);

// Among the stars, the one nearest (ra, dec) that lies within 5 * pixelScale arcseconds (the first
// of equal distances), or null.
const STD_FIELD_STAR* FindNearestStdStar(const std::vector<STD_FIELD_STAR>& stars, double ra, double dec,
                                         double pixelScale);
