// The GNSS check of an IOD report and the observation pair of its satellite matching.
#include "satellites/gnss_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "image/value_list_stats.h"
#include "platform/dispatch.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/report_iod_host.h"
#include "satellites/settings_report_iod.h"

namespace {

// Carries a GNSS check from the saved observations to the written report, and picks the
// observation pair for satellite matching. CheckGNSSObservations applies the limits,
// StartGNSSQuery raises the busy flag and dispatches a job, and RunGNSSQueryJob sends the answer
// back to the window as a message. WriteGNSSCheckReport then combines that answer with
// observations read again from the dialog. The busy flag is shared by window and job, and it must
// be cleared on each path through the job or no further query can start.
constexpr const char* kGNSSNotFound = "NOT FOUND";

void ShowGNSSError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// The format must take exactly two doubles. Text beyond 159 characters is cut off, not written
// past the buffer.
std::string GNSSFormatted(const char* format, double a, double b) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

void AddGNSSCheckLine(std::vector<GNSS_CHECK_LINE>& lines, const IODObservations& observations,
                      const std::string& label1, const std::string& label2, const std::string& label3,
                      double crossTrack, double alongTrack, int32_t observationNumber) {
  // The report text is read again when the answer arrives, so an answer can name an observation
  // that is no longer there; its line is dropped.
  const bool known = std::any_of(observations.begin(), observations.end(), [&](const IOD_OBSERVATION& o) {
    return o.observationNumber == observationNumber;
  });
  if (!known) return;
  GNSS_CHECK_LINE line;
  line.observationNumber = observationNumber;
  if (label1 == kGNSSNotFound) {
    line.text = "     ---     |      ---      |       No matching satellite found";
  } else {
    // The fixed width keeps the columns aligned: 1.5 and -0.25 become " 1.5000" and "-0.2500".
    line.text = GNSSFormatted("  %7.4f    |    %7.4f    |  ", crossTrack, alongTrack) + "[" + label1 + "] [" + label2 +
                "] [" + label3 + "]";
  }
  lines.push_back(std::move(line));
}

std::vector<std::string> GNSSCheckReportLines(const IODObservations& observations, const ArtSatPosList& results,
                                              const std::string& link) {
  std::vector<GNSS_CHECK_LINE> kept;
  ValueList crossTracks, alongTracks;
  std::string labels[3];
  size_t counter = 0;
  for (const ARTSAT_POS& entry : results) {
    // The counter advances before either kind of entry can be skipped, so indexes 0, 2, 4 stay
    // labels and 1, 3, 5 stay values even when an entry has no texts.
    const bool isLabel = counter++ % 2 == 0;
    if (isLabel) {
      // A label entry without texts leaves no satellite for its values, not the previous one's.
      for (std::string& label : labels) label.clear();
      if (!entry.tleInfo) continue;
      labels[0] = entry.tleInfo->nameLine;
      labels[1] = entry.tleInfo->line1;
      labels[2] = entry.tleInfo->line2;
      continue;
    }
    if (!entry.tleInfo) continue;
    // Text that does not start with a number gives 0, and AddGNSSCheckLine then adds a line only
    // if an observation has number 0.
    const auto number = static_cast<int32_t>(std::atoi(entry.tleInfo->nameLine));
    const double crossTrack = std::atof(entry.tleInfo->line1);
    const double alongTrack = std::atof(entry.tleInfo->line2);
    AddGNSSCheckLine(kept, observations, labels[0], labels[1], labels[2], crossTrack, alongTrack, number);
    // A difference of 999.9 counts and 1000.0 does not. Both lists grow together, so the size of
    // crossTracks is the matched count for both averages. A value counts here even if its report
    // line was dropped.
    if (crossTrack < kGNSSCheckUnmatched) {
      crossTracks.push_back(crossTrack);
      alongTracks.push_back(alongTrack);
    }
  }
  // The stable sort leaves lines with the same observation number in the order of the answer.
  std::stable_sort(kept.begin(), kept.end(), [](const GNSS_CHECK_LINE& a, const GNSS_CHECK_LINE& b) {
    return a.observationNumber < b.observationNumber;
  });

  std::vector<std::string> lines = {"Cross-track  |  Along-track  |    Matched Satellite",
                                    "-------------+---------------+-------------------------------------------------"};
  for (GNSS_CHECK_LINE& line : kept) lines.push_back(std::move(line.text));
  double crossMean = 0, crossSd = 0, alongMean = 0, alongSd = 0;
  ListMeanStdDev(crossTracks, &crossMean, &crossSd, true);
  ListMeanStdDev(alongTracks, &alongMean, &alongSd, true);
  char counts[96];
  std::snprintf(counts, sizeof counts, "%i observations found (%i matched)", static_cast<int>(observations.size()),
                static_cast<int>(crossTracks.size()));
  lines.insert(lines.end(),
               {"", counts, GNSSFormatted("Avg cross-track: %7.4f +/- %7.4f\"", crossMean, crossSd),
                GNSSFormatted("Avg along-track (timing): %7.4f +/- %7.4f seconds", alongMean, alongSd),
                "Negative along-track errors mean your clock was 'ahead' of the actual time.",
                "In other words, the times reported in the astrometry are later than the positions",
                "that the GNSS satellites would indicate.", "",
                "The above output is derived from a modified version of the GNSS astrometry module.",
                "The original GNSS astrometry module can be found here:", link});
  return lines;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  AtomicFileWriter writer(path);
  // Commit runs only after a complete Write, so a failed write does not go on to replace the file.
  return writer.Write(text.data(), text.size()) && writer.Commit();
}

std::string GNSSReferenceLink() {
  // getenv gives null for a variable that is not set, and a std::string must not be built from
  // null.
  const char* link = std::getenv("NORVEX_GNSS_REFERENCE_LINK");
  return link != nullptr ? link : "";
}

void WriteGNSSCheckReport(CReportIODDlg* dlg, const ARTSAT_QUERY& query) {
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  // Without readable observations the report lists none; the answer's statistics still stand.
  if (!dlg->GetObservationsWithSites(observations, sites, nullptr, false)) observations.clear();
  if (!WriteTextLines(GetGNSSCheckFilePath(), GNSSCheckReportLines(observations, query.results, GNSSReferenceLink()))) {
    ShowGNSSError("Unable to open file for writing.");
    return;
  }
  // The window opens only after the file was written, so it is not opened on a report that failed
  // to save.
  if (ReportIODHost* host = dlg->Host()) host->ShowGNSSReport();
}

void RunGNSSQueryJob(std::unique_ptr<ARTSAT_QUERY> query, const ArtSatQueryRunner& runner,
                     const std::shared_ptr<std::atomic<bool>>& busy) {
  // Copied first, because the query is given away with the message while the owner is still needed
  // for the last one.
  const WndHandle owner = query->owner;
  AddStatus("Checking GNSS astrometry...", true);
  // A failed query has told why in its own status lines.
  if (runner && runner(*query)) {
    AddStatus("GNSS astrometry check complete.", true);
    // The send waits until the window has handled the answer, so the busy flag is still set while
    // the report is written.
    owner.Deliver(MessageEnvelope::WithLParam(MSG_FILES_ADDED, 0, MessagePayload::Object(std::move(query))),
                  MessageDelivery::kSend);
  }
  // Frees a query that was not handed over, before the flag lets the next one start.
  query.reset();
  // Cleared after success and failure alike, and before the refresh is posted, so a window that
  // reacts to the message finds the query finished.
  busy->store(false);
  owner.Deliver(MessageEnvelope::Plain(MSG_REFRESH_LIST, 1, 0), MessageDelivery::kPost);
}

bool ClosestObservationPair(const IODObservations& observations, OBSERVATION_PAIR* pair) {
  *pair = OBSERVATION_PAIR{};
  if (observations.empty()) return false;
  size_t best = 0;
  bool found = observations.size() == 1;
  if (!found) {
    // Times 0, 30, 35 and 65 of one station give intervals 30, 5 and 30, so best becomes 1 and the
    // pair is 30 and 35. An interval of 1e9 seconds or more is never taken.
    double smallest = 1e9;
    for (size_t i = 0; i + 1 < observations.size(); ++i) {
      // The list runs by station: a pair across two stations is no interval of one observer.
      if (observations[i].siteIndex != observations[i + 1].siteIndex) continue;
      const double diff = observations[i + 1].time - observations[i].time;
      if (diff < smallest) {
        smallest = diff;
        best = i;
        found = true;
      }
    }
  }
  if (!found) return false;
  const IOD_OBSERVATION& first = observations[best];
  // With a single observation best + 1 would lie past the end, so the same one serves as both
  // points.
  const IOD_OBSERVATION& second = observations[observations.size() == 1 ? best : best + 1];
  // One site is enough for the pair, since both observations have the same siteIndex.
  pair->latitude = first.siteLatitude;
  pair->longitude = first.siteLongitude;
  pair->height = first.siteHeight;
  pair->time1 = first.time;
  pair->ra1 = first.ra;
  pair->dec1 = first.dec;
  pair->time2 = second.time;
  pair->ra2 = second.ra;
  pair->dec2 = second.dec;
  return true;
}

bool FindClosestObservationPair(CReportIODDlg* dlg, OBSERVATION_PAIR* pair) {
  IODObservations observations;
  std::vector<SITE_POSITION> sites;
  std::string error;
  if (!dlg->GetObservationsWithSites(observations, sites, &error, false)) {
    ShowGNSSError(error.c_str());
    return false;
  }
  if (ClosestObservationPair(observations, pair)) return true;
  ShowGNSSError("Could not find a usable pair of observations.");
  return false;
}

// ---- the IOD report window's actions

void CReportIODDlg::CheckGNSSObservations() {
  double span = 0;
  int count = 0;
  if (!SaveObservationsForRequest(false, &span, &count)) return;
  // The limits themselves are allowed: a span of exactly 86400 seconds and a count of 1000 both
  // pass.
  if (span > kGNSSCheckMaxSpan) {
    ShowGNSSError("Observations must not span more than 1 day.");
  } else if (count == 0) {
    ShowGNSSError("Please provide at least one observation.");
  } else if (count > kGNSSCheckMaxCount) {
    ShowGNSSError("Please provide no more than 1000 observations.");
  } else {
    StartGNSSQuery();
  }
}

void CReportIODDlg::StartGNSSQuery() {
  // This test and the store below are separate steps, so queries must be started from one thread.
  if (m_queryBusy->load()) {
    ShowGNSSError("ArtSat query in progress -- please wait.");
    return;
  }
  auto query = std::make_unique<ARTSAT_QUERY>();
  query->owner = WndHandle(this);
  query->secondOwner = WndHandle(this);
  query->timePoints = {0.0};
  query->pointCount = 1;
  query->referenceIndex = 0;
  query->kind = kArtSatGnssCheck;
  m_queryBusy->store(true);
  // A lambda holding the unique_ptr itself could not be copied. The shared holder keeps the job
  // copyable, and the job moves the query out when it runs, so it can run only once.
  auto holder = std::make_shared<std::unique_ptr<ARTSAT_QUERY>>(std::move(query));
  // Fetched before the dispatch so that the job does not reach into the window. Without a host the
  // runner is empty; the job then skips the query but still clears the flag.
  ArtSatQueryRunner runner = m_pHost != nullptr ? m_pHost->OnlineQueryRunner() : ArtSatQueryRunner();
  platform::DispatchAsync([holder, runner = std::move(runner), busy = m_queryBusy] {
    RunGNSSQueryJob(std::move(*holder), runner, busy);
  });
}

void CReportIODDlg::OnArtSatResult(const ARTSAT_QUERY& query) {
  if (query.results.empty()) {
    ShowGNSSError("No results returned.");
    return;
  }
  if (query.kind == kArtSatGnssCheck) WriteGNSSCheckReport(this, query);
}

void CReportIODDlg::FindMatchingArtSat() {
  // The results window must open first; if it does not, no pair is searched and no message is
  // shown here.
  if (m_pHost == nullptr || !m_pHost->OpenFastTrackerResults()) return;
  OBSERVATION_PAIR pair;
  if (!FindClosestObservationPair(this, &pair)) return;
  m_pHost->AddObservedTrack(pair);
}
