// Plate-solve window logic.
#include "astrometry/plate_solve_dlg.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "astrometry/plate_solver.h"
#include "astrometry/solve_service_account.h"
#include "core/app_data_paths.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/status_log.h"
#include "core/text_values.h"
#include "platform/dispatch.h"

namespace {

// The message a WCS removal's worker posts back to the window logic when it is done.
constexpr int kMsgWcsRemoved = 1;

// Both bounds are accepted values: 0.01 and 90000 pass, 0 and 90001 are refused.
constexpr double kPlateScaleLowest = 0.01;
constexpr double kPlateScaleHighest = 90000;
constexpr int kPlateDownsampleHighest = 10;

// A NaN fails both comparisons and is therefore refused as well.
bool IsRealisticPlateScale(double scale) { return scale >= kPlateScaleLowest && scale <= kPlateScaleHighest; }

}  // namespace

CPlateSolveDlg::CPlateSolveDlg(PlateSolveView* view, PlateSolveHost* host)
    : m_pView(view), m_pHost(host), m_pSettings(std::make_unique<SETTINGS_PLATESOLVE>()) {
  // Gives the record defaults at once, so Settings() is usable before OnInitDialog has loaded the
  // saved values.
  InitPlateSolveSettings(m_pSettings.get());
}

void CPlateSolveDlg::HandleMessage(int code, int64_t, int64_t) {
  // The removal's worker only posts the code; the flag and the controls are changed here, on the
  // window's side.
  if (code == kMsgWcsRemoved) OnWcsRemoved();
}

void CPlateSolveDlg::OnInitDialog() {
  LoadPlateSolveSettings(m_pSettings.get(), &m_pHost->GetOverrides());
  // This flag lives outside the settings record, so it is loaded separately.
  m_bMakeUnique = ReadPerObservatoryFlag(kPlateSolveSettingsName) != 0;
  SOLVE_ACCOUNT account;
  std::string error;
  // Only the user name is filled in; the stored password isn't handed to the view.
  if (m_pView && ReadSolveAccount(&account, &error)) m_pView->ShowAccountUsername(account.username);
  RefreshControls();
}

void CPlateSolveDlg::RefreshControls() {
  const bool busy = m_pHost->GetPlateSolver().IsBusy();
  if (!m_pView) return;
  const SETTINGS_PLATESOLVE& s = *m_pSettings;
  PLATE_SOLVE_FIELDS fields;
  fields.scaleLower = FormatText("%.2f", s.scaleLower);
  fields.scaleUpper = FormatText("%.2f", s.scaleUpper);
  fields.searchRadius = FormatText("%.2f", s.searchRadius);
  // The length is bounded by the array size, so a text that fills the array without a terminator
  // is still read correctly.
  fields.positionText = std::string(s.positionText, strnlen(s.positionText, sizeof s.positionText));
  fields.downsample = s.downsample;
  fields.mode = s.mode;
  fields.refImage = s.refImage;
  m_pView->ShowFields(fields);
  m_pView->ShowRunning(busy);
  // Must follow ShowRunning, so that the button stays off during a removal whatever running state
  // was just shown.
  if (m_bRemovingWcs) m_pView->EnableRemove(false);
  // Comes last because it asks the view whether Start reads "Abort", which ShowRunning has just
  // settled.
  RefreshChecks();
}

void CPlateSolveDlg::RefreshChecks() {
  if (!m_pView) return;
  const SETTINGS_PLATESOLVE& s = *m_pSettings;
  PLATE_SOLVE_CHECKS checks;
  // The box is the inverse of the setting: solveAll 0 shows it checked.
  checks.onlyFirst = s.solveAll == 0;
  checks.narrow = s.narrowSearch != 0;
  checks.fromHeader = s.positionSource == 0;
  checks.fromInput = s.positionSource == 1;
  checks.makeUnique = m_bMakeUnique;
  // The radius is locked during a run, while the source choices depend on the narrow search alone.
  // Typed input also needs the input source to be selected.
  checks.radiusEnabled = checks.narrow && !m_pView->StartReadsAbort();
  checks.sourceEnabled = checks.narrow;
  checks.inputEnabled = checks.narrow && checks.fromInput;
  m_pView->ShowChecks(checks);
}

void CPlateSolveDlg::OnSolveFinished() {
  if (!m_pView) return;
  m_pView->ShowRunning(false);
  if (m_bRemovingWcs) m_pView->EnableRemove(false);
  RefreshChecks();
}

bool CPlateSolveDlg::ReadAndCheckControls() {
  const PLATE_SOLVE_FIELDS fields = m_pView ? m_pView->GetFields() : PLATE_SOLVE_FIELDS{};
  SETTINGS_PLATESOLVE& s = *m_pSettings;
  // Without a view the record is checked as it stands. With one it is overwritten before the
  // checks, so refused values remain in the record.
  if (m_pView) {
    s.scaleLower = TextDoubleValue(fields.scaleLower);
    s.scaleUpper = TextDoubleValue(fields.scaleUpper);
    s.searchRadius = TextDoubleValue(fields.searchRadius);
    // Clearing the array and copying at most its size less one keeps a terminating zero; longer
    // text is cut.
    std::memset(s.positionText, 0, sizeof s.positionText);
    std::memcpy(s.positionText, fields.positionText.data(),
                std::min(fields.positionText.size(), sizeof s.positionText - 1));
    s.downsample = fields.downsample;
    s.mode = fields.mode;
    s.refImage = fields.refImage;
  }
  // Only the first problem found is reported, so the user sees one alert per attempt.
  const char* refusal = nullptr;
  if (!IsRealisticPlateScale(s.scaleLower)) {
    refusal = "Please specify a realistic value for the lower-bound pixel scale";
  } else if (!IsRealisticPlateScale(s.scaleUpper)) {
    refusal = "Please specify a realistic value for the upper-bound pixel scale";
  } else if (s.downsample > kPlateDownsampleHighest) {
    refusal = "Please choose a valid downsample factor";
  }
  if (refusal) {
    MessageBox("Error", refusal, MessageBoxStyle::kCritical);
    return false;
  }
  return true;
}

bool CPlateSolveDlg::ReadCheckAndSave() {
  if (!ReadAndCheckControls()) return false;
  // Settings are saved before the account. If the account update then fails, the new settings are
  // already stored although the caller gets false.
  if (!SavePlateSolveSettings(*m_pSettings)) {
    MessageBox("Error", "Failed to save settings", MessageBoxStyle::kInfo);
    return false;
  }
  if (m_pView) {
    const SERVICE_ACCOUNT account = m_pView->GetAccountFields();
    std::string error;
    if (!UpdateSolveAccount(account.username, account.password, &error)) {
      MessageBox("Error", error.c_str(), MessageBoxStyle::kCritical);
      return false;
    }
  }
  return true;
}

void CPlateSolveDlg::OnStart() {
  PlateSolver& solver = m_pHost->GetPlateSolver();
  // A window opened during a run shows "Abort"; the engine's own busy state also counts.
  if ((m_pView && m_pView->StartReadsAbort()) || solver.IsBusy()) {
    solver.RequestAbort();
    return;
  }
  if (m_bSettingsOnly) return;
  if (!ReadCheckAndSave()) return;
  // Checked after saving, so the edited settings are kept even when there is nothing to solve.
  if (m_pHost->GetImageManagerCount() <= 0) {
    MessageBox("Error", "No images loaded", MessageBoxStyle::kCritical);
    return;
  }
  if (!solver.PrepareForSolving(nullptr, &m_pHost->GetOverrides())) return;
  // The view has to show the running state before RefreshChecks, which derives the radius lock
  // from it. Both precede Start, so the window is already locked when the run begins.
  if (m_pView) m_pView->ShowRunning(true);
  RefreshChecks();
  m_pHost->ShowProgressMain();
  solver.Start(false);
}

bool CPlateSolveDlg::OnSave() {
  // The window stays open after a refusal so that the values can be corrected.
  if (!ReadCheckAndSave()) return false;
  CloseWnd();
  return true;
}

void CPlateSolveDlg::OnDefaults() {
  // Changes only the record and the controls; nothing is stored until Save or Start. The
  // per-observatory flag keeps its value.
  InitPlateSolveSettings(m_pSettings.get());
  RefreshControls();
}

void CPlateSolveDlg::OnClearLog() { ClearStatusLog(); }

void CPlateSolveDlg::OnRemoveSolution() {
  if (m_pHost->GetImageManagerCount() <= 0) {
    AddStatus("No images loaded", true);
    return;
  }
  if (m_bRemovingWcs) {
    MessageBox("Error", "WCS removal already in progress -- please wait", MessageBoxStyle::kCritical);
    return;
  }
  // Set before the work is dispatched, so a second click is refused until the worker's message has
  // been handled.
  m_bRemovingWcs = true;
  if (m_pView) m_pView->EnableRemove(false);
  PlateSolver* solver = &m_pHost->GetPlateSolver();
  // Captures the engine and a window handle instead of this, so the worker doesn't touch the
  // window's members.
  platform::DispatchAsync([solver, owner = WndHandle(this)] {
    AddStatus("Removing WCS information...", true);
    const bool removed = solver->RemoveWcsFromImages();
    AddStatus(removed ? "WCS information has been removed from the images" : "Failed to remove WCS information", true);
    // Sent after failure as well as success; otherwise the flag would stay set and block later
    // removals.
    owner.Deliver(MessageEnvelope::Plain(kMsgWcsRemoved, 0, 0), MessageDelivery::kPost);
  });
}

void CPlateSolveDlg::OnWcsRemoved() {
  m_bRemovingWcs = false;
  if (m_pView) m_pView->EnableRemove(true);
  // The files' headers may have changed, so the list is reread even after a failed removal.
  m_pHost->RefreshImageManagerList();
}

void CPlateSolveDlg::OnChkOnlyFirst() {
  // Checking "only first" turns solveAll off: a value of 1 becomes 0, and RefreshChecks then shows
  // the box checked.
  m_pSettings->solveAll = m_pSettings->solveAll ? 0 : 1;
  RefreshChecks();
}

void CPlateSolveDlg::OnChkNarrow() {
  // Also switches the dependent controls through RefreshChecks; their values are kept while they
  // are disabled.
  m_pSettings->narrowSearch = m_pSettings->narrowSearch ? 0 : 1;
  RefreshChecks();
}

void CPlateSolveDlg::OnChkHeader() {
  // Header and input share one field, so choosing one clears the other.
  m_pSettings->positionSource = 0;
  RefreshChecks();
}

void CPlateSolveDlg::OnChkInput() {
  m_pSettings->positionSource = 1;
  RefreshChecks();
}

void CPlateSolveDlg::OnChkUnique() {
  m_bMakeUnique = !m_bMakeUnique;
  // Stored at once, unlike the other check boxes, which wait for Save or Start.
  WritePerObservatoryFlag(kPlateSolveSettingsName, m_bMakeUnique ? 1 : 0);
  RefreshChecks();
}

void CPlateSolveDlg::SetSettingsOnly(bool settingsOnly) {
  // Makes OnStart return before saving or solving, though it can still abort a run.
  m_bSettingsOnly = settingsOnly;
  if (m_pView) m_pView->ShowSettingsOnly(settingsOnly);
}
