// The converter of photometry reports into ALCDEF files.
#pragma once

#include <string>

class PhotReportConverter {
 public:
  virtual ~PhotReportConverter() = default;
  // Converts the report at reportPath into an ALCDEF file whose path goes to *alcdefPath; false on
  // failure, after showing its own message.
  virtual bool ImportPhotReport(const std::string& reportPath, std::string* alcdefPath) = 0;
};
