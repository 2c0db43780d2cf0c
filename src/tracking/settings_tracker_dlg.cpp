// Tracker settings window logic.
#include "tracking/settings_tracker_dlg.h"

#include <cstring>

#include "core/format_text.h"
#include "core/message_box.h"
#include "core/text_values.h"

namespace {

// Runs one editing session on the track count and two records held in memory. OnInitDialog loads
// them and fills the window. The check boxes change the record at once and redraw, while the typed
// numbers reach it only in OnOK, which checks them before it writes the files.
constexpr int32_t kMaxTracksLimit = 1000000000;

// The constant false result lets OnOK alert and refuse in one statement.
bool RefuseTrackerValue(const char* text) {
  MessageBox("Error", text, MessageBoxStyle::kCritical);
  return false;
}

}  // namespace

CSettingsTrackerDlg::CSettingsTrackerDlg(SettingsTrackerView* view, SettingsTrackerHost* host)
    : m_pView(view),
      m_pHost(host),
      m_pSettings3(std::make_unique<SETTINGS_TRACKER3>()),
      m_pSettings(std::make_unique<SETTINGS_TRACKER>()) {
  // Gives the accessors defined contents even before OnInitDialog has run.
  std::memset(m_pSettings3.get(), 0, sizeof(SETTINGS_TRACKER3));
  ResetSettingsTracker(*m_pSettings);
}

void CSettingsTrackerDlg::OnInitDialog() {
  // When no file is read, m_maxTracks keeps its initial 1000.
  LoadMaxTracks(m_maxTracks);
  LoadSettingsTracker(*m_pSettings);
  OverrideBoolLookup overrides;
  // Without a host the function stays empty and no override is looked up.
  if (m_pHost) overrides = [this](const std::string& key, bool& value) { return m_pHost->GetOverrideBool(key, value); };
  LoadSettingsTracker3(*m_pSettings3, overrides);
  UpdateFields();
}

void CSettingsTrackerDlg::UpdateFields() {
  if (m_pView) {
    TRACKER_SETTINGS_FIELDS fields;
    fields.maxTracks = FormatText("%i", m_maxTracks);
    fields.autoTimeout = FormatText("%i", m_pSettings->autoTimeout);
    fields.minMovement = FormatText("%.1f", m_pSettings->minMovement);
    m_pView->ShowFields(fields);
  }
  UpdateChecks();
}

void CSettingsTrackerDlg::UpdateChecks() {
  if (!m_pView) return;
  const SETTINGS_TRACKER& s = *m_pSettings;
  TRACKER_SETTINGS_CHECKS checks;
  checks.autoKnownObjects = s.autoKnownObjects != 0;
  checks.autoComputeConfidence = s.autoComputeConfidence != 0;
  checks.autoSave = s.autoSave != 0;
  checks.require11Images = s.allowFewImages == 0;
  m_pView->ShowChecks(checks);
}

void CSettingsTrackerDlg::OnAutoKnownObjects() {
  m_pSettings->autoKnownObjects = m_pSettings->autoKnownObjects ? 0 : 1;
  UpdateChecks();
}

void CSettingsTrackerDlg::OnAutoComputeConfidence() {
  m_pSettings->autoComputeConfidence = m_pSettings->autoComputeConfidence ? 0 : 1;
  UpdateChecks();
}

void CSettingsTrackerDlg::OnAutoSave() {
  m_pSettings->autoSave = m_pSettings->autoSave ? 0 : 1;
  UpdateChecks();
}

void CSettingsTrackerDlg::OnRequire11Images() {
  // Toggles the inverse of the box: from checked (0) a click stores 1, the box shows cleared, and
  // runs need only 4 images.
  m_pSettings->allowFewImages = m_pSettings->allowFewImages ? 0 : 1;
  UpdateChecks();
}

void CSettingsTrackerDlg::OnDefaults() {
  m_maxTracks = kDefaultMaxTracks;
  // This also puts svmMode at 0, so OnOK does not ask for the classifier paths cleared below.
  ResetSettingsTracker(*m_pSettings);
  std::memset(m_pSettings3.get(), 0, sizeof(SETTINGS_TRACKER3));
  UpdateFields();
}

bool CSettingsTrackerDlg::OnOK() {
  const TRACKER_SETTINGS_FIELDS fields = m_pView ? m_pView->GetFields() : TRACKER_SETTINGS_FIELDS{};
  const int count = TextIntValue(fields.maxTracks);
  // Both ends are allowed: 1 and 1000000000 pass, 0 and 1000000001 are refused.
  if (count < 1 || count > kMaxTracksLimit) return RefuseTrackerValue("Please specify the maximum number of tracks.");
  m_maxTracks = count;
  SETTINGS_TRACKER& s = *m_pSettings;
  s.autoTimeout = TextIntValue(fields.autoTimeout);
  // A negative time-out is turned into 0 without an alert, keeping the record's rule that it is
  // not negative.
  if (s.autoTimeout < 0) s.autoTimeout = 0;
  s.minMovement = TextDoubleValue(fields.minMovement);
  // In other modes the paths and thresholds go unchecked.
  if (s.svmMode == 1) {
    if (m_pSettings3->svmPredictPath[0] == '\0') return RefuseTrackerValue("Please specify a path to svm-predict file.");
    if (m_pSettings3->primaryModelPath[0] == '\0') return RefuseTrackerValue("Please specify a path to the custom model (primary)");
    // This and the next two checks enforce high >= medium >= low >= 0. Equal values pass, so 90,
    // 50, 50 is accepted.
    if (s.mediumPct > s.highPct) return RefuseTrackerValue("'High %' must be at least equal to 'Medium %'");
    if (s.lowPct > s.mediumPct) return RefuseTrackerValue("'Medium %' must be at least equal to 'Low %'");
    if (s.lowPct < 0) return RefuseTrackerValue("'Low %' must be at least equal to 0%");
  }
  // A file that cannot be written is skipped; the window still closes.
  SaveMaxTracks(m_maxTracks);
  SaveSettingsTracker(s);
  SaveSettingsTracker3(*m_pSettings3);
  // Must follow the saves, because the host reads the file just written.
  if (m_pHost) m_pHost->ReloadSettingsTracker();
  CloseWnd();
  return true;
}
