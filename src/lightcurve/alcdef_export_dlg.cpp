// The ALCDEF export form's logic.
#include "lightcurve/alcdef_export_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/file_utils.h"
#include "core/message_box.h"
#include "lightcurve/form_texts.h"
#include "lightcurve/photometry_dlg.h"
#include "orbits/obs_code_lookup.h"

namespace {

// With "COMMENT=" in front, the longest line comes to 8 + 247 = 255 characters.
constexpr size_t kMaxCommentLine = 247;
constexpr size_t kMaxObserverName = 240;
constexpr size_t kObserverLinesLimit = 1000;

void ExportFormError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

// The text with every occurrence of key removed, letters compared regardless of case.
std::string WithoutKey(const std::string& text, const char* key) {
  const size_t length = std::strlen(key);
  std::string out;
  for (size_t at = 0; at < text.size();) {
    // The length test comes first, so a comparison starts only where a whole key still fits. A
    // match copies nothing: "observers=Ann" gives "Ann".
    if (at + length <= text.size() && strncasecmp(text.c_str() + at, key, length) == 0) {
      at += length;
    } else {
      out += text[at++];
    }
  }
  return out;
}

// The non-empty pieces of text between CR and LF characters.
std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at <= text.size()) {
    // A missing line end is clamped to the text's size, which keeps an unterminated last line and
    // ends the loop. "a\r\nb" yields "a", an empty piece between CR and LF that is skipped, and
    // "b".
    const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    if (end > at) lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace

CALCDEFExportDlg::CALCDEFExportDlg(LightcurveFormsHost& host) : m_host(host) {}

void CALCDEFExportDlg::HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) {}

// The whole record is copied first so that fields the form does not edit stay in m_meta and go
// back out through OnOK. The three sharing answers are not loaded from it and keep the form's own
// state.
void CALCDEFExportDlg::LoadMetadata(const ALCDEF_METADATA& meta) {
  m_meta = meta;
  m_texts.contactName = FixedText(meta.contactName);
  m_texts.contactInfo = FixedText(meta.contactInfo);
  m_texts.mpcCode = FixedText(meta.mpcCode);
  m_texts.obsName = FixedText(meta.facility);
  m_texts.lon = FormatDegreesText(std::fabs(meta.obsLongitude));
  m_texts.lat = FormatDegreesText(std::fabs(meta.obsLatitude));
  // The sign lives apart from the text: -110.5 becomes the text for 110.5 with m_west set, and
  // OnOK joins them again. Zero counts as east or north.
  m_west = meta.obsLongitude < 0 ? 1 : 0;
  m_south = meta.obsLatitude < 0 ? 1 : 0;
  // Names are held bare because ObserverLines puts the key back; leaving it in would double it.
  m_observers = NonEmptyLines(WithoutKey(std::string(FixedText(meta.observers)), "OBSERVERS="));
  m_texts.comments = WithoutKey(std::string(FixedText(meta.comment)), "COMMENT=");
}

void CALCDEFExportDlg::LoadFirstSet() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  if (photometry == nullptr || photometry->Sets().Sets().empty()) return;
  if (const ALCDEF_METADATA* meta = MetadataOf(*photometry->Sets().Sets().front())) LoadMetadata(*meta);
}

std::string CALCDEFExportDlg::ObserverLines() const {
  std::string lines;
  for (const std::string& name : m_observers) {
    if (!lines.empty()) lines += "\r\n";
    lines += "OBSERVERS=" + name;
  }
  return lines;
}

bool CALCDEFExportDlg::AddObserver(const std::string& name) {
  if (name.empty()) {
    ExportFormError("Please specify an observer.");
    return false;
  }
  if (name.size() > kMaxObserverName) {
    ExportFormError("Observer name exceeds 240 characters.");
    return false;
  }
  // The new name is counted without its "OBSERVERS=" and CR LF, 12 characters more. A sum of 999
  // still passes and gives 1011 joined characters, which fits the 1280-byte field.
  if (ObserverLines().size() + name.size() >= kObserverLinesLimit) {
    ExportFormError("Too many observers.");
    return false;
  }
  m_observers.push_back(name);
  return true;
}

void CALCDEFExportDlg::RemoveObserver(size_t index) {
  if (index < m_observers.size()) m_observers.erase(m_observers.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CALCDEFExportDlg::ApplyLocationFromMPCCode() {
  OBS_CODE_ENTRY entry;
  // The lookup fills a local entry, so an unknown code leaves the typed texts as they were.
  if (!LookupObservatoryCode(m_texts.mpcCode, &entry, m_host.GetObsCodesWindowHost())) return false;
  m_texts.obsName = entry.name;
  m_texts.lon = FormatDegreesText(std::fabs(entry.longitude));
  m_texts.lat = FormatDegreesText(std::fabs(entry.latitude));
  m_west = entry.longitude < 0 ? 1 : 0;
  m_south = entry.latitude < 0 ? 1 : 0;
  return true;
}

// Values that pass are written into m_meta as the checks go on, so a later failure can leave it
// partly updated. The sets are not touched until every check has passed, and the next OK writes
// the fields again.
bool CALCDEFExportDlg::OnOK() {
  CPhotometryDlg* photometry = m_host.GetDlgPhotometry();
  if (photometry == nullptr) return false;

  if (m_texts.comments.size() >= 2048) {
    ExportFormError("Comments must be less than 2048 characters");
    return false;
  }
  std::string comments;
  for (const std::string& line : NonEmptyLines(m_texts.comments)) {
    if (line.size() > kMaxCommentLine) {
      ExportFormError("One or more comment lines exceed 247 characters");
      return false;
    }
    if (!comments.empty()) comments += "\r\n";
    // Short lines grow most: 300 one-letter lines split by LF are 599 typed characters, but 300 *
    // 9 + 299 * 2 = 3298 with keys and CR LF. Hence the second size check below.
    comments += "COMMENT=" + line;
  }
  // Each line gains its key and line end: the joined text must still fit the field.
  if (comments.size() >= sizeof m_meta.comment) {
    ExportFormError("The comment lines with their keys exceed " + std::to_string(sizeof m_meta.comment - 1) +
                    " characters");
    return false;
  }
  if (m_observers.empty()) {
    ExportFormError("Please specify at least one observer.");
    return false;
  }
  const std::string observers = ObserverLines();

  struct TextField {
    const char* label;
    const std::string& text;
    size_t limit;
    char* field;
    size_t size;
  };
  // Each limit is smaller than its field (80 of 100, 120 of 160, 10 of 100, 80 of 100), so the
  // copy below fits and leaves room for the closing NUL. A raised limit must stay below the field
  // size.
  const TextField texts[] = {
      {"Contact Name", m_texts.contactName, 80, m_meta.contactName, sizeof m_meta.contactName},
      {"Email/Postal mail", m_texts.contactInfo, 120, m_meta.contactInfo, sizeof m_meta.contactInfo},
      {"MPC code", m_texts.mpcCode, 10, m_meta.mpcCode, sizeof m_meta.mpcCode},
      {"Observatory Name", m_texts.obsName, 80, m_meta.facility, sizeof m_meta.facility},
  };
  for (const TextField& t : texts) {
    if (t.text.size() > t.limit) {
      ExportFormError("'" + std::string(t.label) + "' must not exceed " + std::to_string(t.limit) + " characters");
      return false;
    }
    // The copy brings no NUL of its own. Without clearing, "Dome" written over "Observatory" would
    // read "Domervatory".
    std::memset(t.field, 0, t.size);
    std::memcpy(t.field, t.text.data(), t.text.size());
  }

  struct Angle {
    const char* label;
    const std::string& text;
    double limit;
    double* field;
    bool negative;
  };
  const Angle angles[] = {{"Longitude", m_texts.lon, 180, &m_meta.obsLongitude, m_west != 0},
                          {"Latitude", m_texts.lat, 90, &m_meta.obsLatitude, m_south != 0}};
  for (const Angle& a : angles) {
    if (a.text.empty()) {
      ExportFormError("'" + std::string(a.label) + "' must be specified");
      return false;
    }
    const double value = std::atof(a.text.c_str());
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. A
    // typed "-30" is also refused, since the hemisphere supplies the sign.
    if (!(value >= 0 && value <= a.limit)) {
      ExportFormError("'" + std::string(a.label) + "' must be a value between " + FormatDegreesText(0) + " and " +
                      FormatDegreesText(a.limit));
      return false;
    }
    *a.field = a.negative ? -value : value;
  }

  PutFixedText(m_meta.comment, comments);
  PutFixedText(m_meta.observers, observers);
  m_meta.revisedData = m_revisedData ? 1 : 0;
  m_meta.submitPds = m_submitPds ? 1 : 0;
  m_meta.allowSharing = m_allowSharing ? 1 : 0;
  // The sets take the record before the refresh and the export. Nothing here takes it back when
  // the export returns false.
  photometry->ApplyMetadataToAll(m_meta, true);
  photometry->RefreshSets();
  return photometry->ExportAlcdef();
}
