// Initial TLE of an IOD report.
#include "satellites/generate_tle.h"

#include <string>

#include "core/file_utils.h"
#include "core/message_box.h"
#include "satellites/artsat_pos.h"
#include "satellites/initial_tle.h"
#include "satellites/iod_observations.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/report_iod_host.h"
#include "satellites/tle_orbit_check.h"
#include "satellites/tle_record.h"
#include "satellites/tle_propagator_dlg.h"

// Turns the observation text of an IOD report into a TLE and hands it on. The records and the
// station line go into ComputeInitialTLE, and its two lines must then read back as a possible
// orbit before the propagator gets them. A failed computation or a rejected orbit ends in an
// "Error" message, with nothing stored. With fromFile the TLE is saved as the propagator's
// request; otherwise it is added to the propagator and its residuals are shown.
const char* GenerateTLEErrorText(int code) {
  switch (code) {
    case kInitialTLEUnstable:
      return "GenerateTLE: Unstable propagation (could not converge).\r\nTry using a different observation timespan.";
    case kInitialTLESingular:
      return "Singular matrix.";
    case kInitialTLEReadFailed:
      return "GenerateTLE: Failed to read observations.";
    case kInitialTLENoElements:
      return "GenerateTLE: Failed to generate elements.\r\nObservations may need higher accuracy or a different "
             "timespan.";
    default:
      return "GenerateTLE: Unknown error.";
  }
}

void GenerateTLE(CReportIODDlg* dlg, bool fromFile, bool firstAndLast) {
  std::string text;
  if (!dlg->GetBufferObservations(&text, fromFile)) return;
  IODLineRecords records;
  ParseIODObservations(text, records);
  std::string siteLine;
  if (!CheckInitialTLEObservations(records, text, &siteLine)) return;

  // The references point into records, so the list must stay unchanged until the last use of first
  // below.
  const std::string& first = records.front().line;
  const std::string& last = records.back().line;
  // With two records, records[1] is also the last one, and a three-observation fit would take it
  // twice. Five records give a fit of indexes 0, 1 and 4, or of 0 and 4 with firstAndLast.
  const bool twoLines = firstAndLast || records.size() == 2;
  std::string line1, line2;
  // The two zeros are rangeSwitch and range; with both zero the two-observation estimate searches
  // for the distance itself.
  const int code = twoLines ? ComputeInitialTLE(first, last, nullptr, siteLine, &line1, &line2, 0, 0)
                            : ComputeInitialTLE(first, records[1].line, &last, siteLine, &line1, &line2, 0, 0);
  if (code != kInitialTLEOk) {
    MessageBox("Error", GenerateTLEErrorText(code), MessageBoxStyle::kCritical);
    return;
  }
  // Observations of two passes, or of too short an arc, can give elements SGP4 still propagates
  // but no satellite can have.
  TLE_RECORD tle{};
  // An empty reason means the elements are accepted, so unreadable lines need a text of their own
  // here.
  const std::string reason =
      ParseTLE(line1, line2, &tle) < 0 ? std::string("elements that cannot be read") : NonPhysicalOrbitReason(tle);
  if (!reason.empty()) {
    const std::string text = "GenerateTLE: The elements are not an orbit around the Earth (" + reason +
                             ").\r\nTry the observations of one pass, or a different observation timespan.";
    MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
    return;
  }

  ReportIODHost* host = dlg->Host();
  // Without a host or a propagator the finished TLE is dropped without a message.
  CTLEPropagatorDlg* propagator = host != nullptr ? host->GetTLEPropagator() : nullptr;
  if (propagator == nullptr) return;
  ARTSAT_POS entry;
  ARTSAT_TLE_INFO info{};
  // Named after the object the observations name, as they write it ("96 029C").
  std::string name = "USER_TLE";
  if (!IODLineDesignator(first).empty()) {
    // A designator was found, so these nine characters hold at least one non-blank and only the
    // trailing blanks go: "96 029C  " becomes "96 029C".
    name = first.substr(6, 9);
    name.erase(name.find_last_not_of(' ') + 1);
  }
  CopyTextBounded(info.nameLine, ("0 " + name).c_str(), sizeof info.nameLine);
  CopyTextBounded(info.line1, line1.c_str(), sizeof info.line1);
  CopyTextBounded(info.line2, line2.c_str(), sizeof info.line2);
  entry.tleInfo = info;
  if (fromFile) {
    // Follow the new TLE only when it really became the request TLE.
    if (propagator->SaveTLERequestFile(&entry)) propagator->PropagateForSessionPlanner(true);
  } else {
    propagator->AddTLE(&entry);
    const std::string tleText = std::string(info.nameLine) + "\r\n" + line1 + "\r\n" + line2 + "\r\n";
    dlg->SetLastGeneratedTLE(tleText);
    // host cannot be null here, because propagator was obtained through it.
    host->ShowTLEResiduals(tleText);
  }
}
