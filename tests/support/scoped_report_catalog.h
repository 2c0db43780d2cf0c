// Answers the reports' question for the star-catalogue settings with a catalogue code for the
// object's lifetime, for window tests whose program has no catalogue chosen; then removes the
// answer again.
#pragma once

namespace testsupport {

class ScopedReportCatalog {
 public:
  explicit ScopedReportCatalog(int catalogCode);
  ~ScopedReportCatalog();
  ScopedReportCatalog(const ScopedReportCatalog&) = delete;
  ScopedReportCatalog& operator=(const ScopedReportCatalog&) = delete;
};

}  // namespace testsupport
