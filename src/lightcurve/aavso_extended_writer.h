// The writer of observation texts in the AAVSO extended format, as the AAVSO export form hands it
// to the photometry sets: it holds the form's export settings and writes the header, the column
// line and the rows of one set.
#pragma once

#include <cstdio>

struct PHOTOMETRY_SET;

class AavsoExtendedWriter {
 public:
  virtual ~AavsoExtendedWriter() = default;
  virtual void WriteHeader(FILE* file) = 0;
  virtual void WriteColumns(FILE* file) = 0;
  // One row per point of the set.
  virtual void WriteRows(FILE* file, const PHOTOMETRY_SET& set) = 0;
};
