// The existing-observations window's logic.
#include "reports/existing_observations_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/message_payload.h"
#include "core/settings_file.h"
#include "orbits/element_summary.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "orbits/findorb_observations.h"
#include "orbits/findorb_result_file.h"
#include "orbits/settings_find_orb.h"
#include "reports/ades_psv.h"
#include "reports/designation_field.h"
#include "reports/existing_observations_dlg_host.h"
#include "reports/mpc80_file.h"
#include "reports/obs_file_reader.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"
#include "reports/report_text_utils.h"
#include "reports/selected_observations.h"

namespace {

constexpr const char* kNeedsMpc1992Text =
    "This function requires that the observations be in MPC1992 format\r\nYou can convert the images via the "
    "Convert menu";
// Largest time difference, in either direction, at which RemoveOwnObservations takes a downloaded
// line for one of the selected observations.
constexpr int64_t kOwnObservationWindowSeconds = 3600;
constexpr double kComputeOrbitTruncateYears = 10;
constexpr double kLocalRunTruncateYears = 3;

std::string ExistingObsFile(const std::string& name) { return GetAppDataDir() + "/" + name; }

void ExistingObsError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// Tells whether a file ends in CR LF. The size is also set when the answer is false, except when
// the file cannot be opened; SaveText uses it to tell a tiny file from an unfinished line.
bool EndsWithCrLf(const std::string& path, uintmax_t* size) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  *size = static_cast<uintmax_t>(in.tellg());
  if (*size < 2) return false;
  in.seekg(-2, std::ios::end);
  char tail[2] = {};
  in.read(tail, 2);
  return tail[0] == '\r' && tail[1] == '\n';
}

}  // namespace

CExistingObservationsDlg::CExistingObservationsDlg(ExistingObservationsDlgHost& host, ExistingObservationsView& view)
    : m_host(host), m_view(view), m_bulkJobs(host, *this) {}

// The bulk jobs hold references to the host and to this object, so they must have ended before the
// members are destroyed.
CExistingObservationsDlg::~CExistingObservationsDlg() { m_bulkJobs.CancelAndWait(); }

void CExistingObservationsDlg::OnInitDialog() {
  m_settings = SETTINGS_EXISTING_OBS{};
  // The default goes in before the file is read; setting it afterwards would overwrite the stored
  // choice.
  m_settings.autoTruncate = 1;
  ReadSettingsFile(ExistingObsFile(kExistingObsSettingsFile), kSettingsFirstVersion, m_settings);
  m_view.SetAutoTruncate(m_settings.autoTruncate != 0);
}

// Any nonzero value counts as on and becomes 0. The new state is saved at once, not when the
// window closes.
void CExistingObservationsDlg::OnAutoTruncate() {
  m_settings.autoTruncate = m_settings.autoTruncate != 0 ? 0 : 1;
  m_view.SetAutoTruncate(m_settings.autoTruncate != 0);
  WriteSettingsFile(ExistingObsFile(kExistingObsSettingsFile), kSettingsFirstVersion, m_settings);
}

// Receives the answers to work started elsewhere in this class: downloaded pages go to the bulk
// jobs, orbit fits come back with the job that ComputeOrbit queued.
void CExistingObservationsDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_PAGE_DOWNLOADED) {
    m_bulkJobs.OnPageDownloaded();
    return;
  }
  if (code != MSG_FINDORB_RESULT || wParam != kOrbitFitRequest) return;
  // Done only after the code and request were checked, since lParam is an ORBIT_FIT_JOB for that
  // message alone. From here on the unique_ptr owns the job.
  std::unique_ptr<ORBIT_FIT_JOB> job = TakeMessageObject<ORBIT_FIT_JOB>(lParam);
  if (!job) return;
  // resultWindow is the kind given to ComputeOrbit. The window kind shows the result, and any
  // other kind appends the elements to a custom file.
  if (job->resultWindow == kExistingObsResultWindowKind) {
    m_host.ShowFindOrbResult(std::move(job));
    return;
  }
  AddElementsToCustomFile();
}

// The text is cleared first, so a file that cannot be read leaves the window empty.
void CExistingObservationsDlg::LoadFile(const std::string& path) {
  ClearText();
  AppendFile(path);
}

void CExistingObservationsDlg::ClearText() { m_view.SetText(""); }

void CExistingObservationsDlg::AppendFile(const std::string& path) {
  std::string text;
  if (!ReadTextFile(path, text)) return;
  // SaveText takes one line end off again. A file "A\r\n" is shown as "A\r\n\n" and, if the view
  // returns it unchanged, saved as "A\r\n".
  m_view.AppendText(text + "\n");
}

bool CExistingObservationsDlg::SaveText(const std::string& path, bool append) {
  std::string text = m_view.GetText();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  uintmax_t size = 0;
  // Must be worked out before the stream is opened, because opening creates a missing file.
  // EndsWithCrLf sets size before the last test reads it; a file of fewer than two bytes gets no
  // break.
  const bool needsBreak = append && FileExists(path) && !EndsWithCrLf(path, &size) && size >= 2;
  std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!out) return false;
  // Without the break, the first appended line would run on from the last line already in the
  // file.
  if (needsBreak) out << "\r\n";
  out << text;
  return static_cast<bool>(out);
}

void CExistingObservationsDlg::ShowDownloadedObservations(int kind) {
  // The removal rewrites the result file on disk, so it has to come before the file is loaded into
  // the view.
  if (kind == kExistingObsComputeOrbitDownloadKind) RemoveOwnObservations();
  LoadFile(ExistingObsFile(kExistingObsResultFile));
}

// Differs from ShowDownloadedObservations in adding no line end after the text.
void CExistingObservationsDlg::LoadResponseFile(int64_t kind) {
  if (kind == kExistingObsComputeOrbitDownloadKind) RemoveOwnObservations();
  ClearText();
  std::string text;
  if (ReadTextFile(ExistingObsFile(kExistingObsResultFile), text)) m_view.AppendText(text);
}

// Drops from the downloaded result the lines that match the selected observations. It does nothing
// unless the observation list is open, and leaves the result file as it was when either file
// cannot be read.
void CExistingObservationsDlg::RemoveOwnObservations() {
  if (!m_host.IsObsListOpen()) return;
  ObsFileLineList selected;
  ObsFileLineList downloaded;
  const std::string resultPath = ExistingObsFile(kExistingObsResultFile);
  if (!ReadMPC1992File(ExistingObsFile(kSelectedObservationsFile), selected) ||
      !ReadMPC1992File(resultPath, downloaded)) {
    return;
  }
  for (const auto& own : selected) {
    // A line goes when its station is the same and the times differ by at most 3600 s, both ends
    // included. With an own observation at 12:00:00, a line at 13:00:00 is removed and one at
    // 13:00:01 stays.
    std::erase_if(downloaded, [&](const auto& other) {
      return std::strcmp(other->stn, own->stn) == 0 &&
             std::llabs(other->unixTime - own->unixTime) <= kOwnObservationWindowSeconds;
    });
  }
  WriteMPC1992File(resultPath, downloaded, false, true, false, nullptr);
}

// Common path of the text conversions: the window's text is saved to the input file, rewrite reads
// it into list, the list is written to the output file, and that file is loaded back into the
// window. Any failure returns before the load, so the text on screen stays as it was.
template <class Rewrite>
bool CExistingObservationsDlg::RewriteText(const char* inputName, const char* outputName, Rewrite rewrite) {
  const std::string input = ExistingObsFile(inputName);
  const std::string output = ExistingObsFile(outputName);
  if (!SaveText(input, false)) {
    ExistingObsError("Unable to open file for writing (it may be in use by another process)");
    return false;
  }
  ObsFileLineList list;
  bool replace = false;
  std::string designation;
  // The callback shows its own alert before returning false, so none is added here. It may set
  // replace and designation to have one designation written on all lines.
  if (!rewrite(input, list, &replace, &designation)) return false;
  if (!WriteMPC1992File(output, list, false, true, replace, designation.c_str())) {
    ExistingObsError("Unable to save to output file (it may be open by another process)");
    return false;
  }
  LoadFile(output);
  return true;
}

// Replaces the text on screen with the shortened list, not just a copy for the orbit fit. The
// lambda may capture by reference because RewriteText calls it before returning.
bool CExistingObservationsDlg::TruncateFrom(int64_t referenceTime, double years) {
  return RewriteText("truncate_obs_input.txt", "truncate_obs_output.txt",
                     [&](const std::string& input, ObsFileLineList& list, bool*, std::string*) {
                       // Text without an 80-column line would be replaced by nothing.
                       if (!IsMPC80File(input)) {
                         ExistingObsError(kNeedsMpc1992Text);
                         return false;
                       }
                       if (!ReadObservationFile(input, list)) {
                         ExistingObsError("Unable to load observations");
                         return false;
                       }
                       if (list.empty()) {
                         ExistingObsError("Zero observations were found");
                         return false;
                       }
                       TruncateObservationsByAge(list, referenceTime, years);
                       return true;
                     });
}

// The callback only reads the ADES lines; the conversion itself happens when RewriteText writes
// the list with WriteMPC1992File.
bool CExistingObservationsDlg::ConvertAdesToMpc1992() {
  return RewriteText("convert_ades_mpc1992_input.txt", "convert_ades_mpc1992_output.txt",
                     [](const std::string& input, ObsFileLineList& list, bool*, std::string*) {
                       if (!IsADESPSVFile(input)) {
                         ExistingObsError("The observations do not appear to be formatted to the ADES (PSV) standard");
                         return false;
                       }
                       if (!ReadADESPSVFile(input, list)) {
                         ExistingObsError(
                             "Unable to load observations; they may not be formatted to the ADES (PSV) standard");
                         return false;
                       }
                       if (list.empty()) {
                         ExistingObsError("Zero ADES (PSV) formatted observations were found");
                         return false;
                       }
                       return true;
                     });
}

// Puts one designation field on all lines. An empty designation means that the field of the first
// observation is used for the others too.
bool CExistingObservationsDlg::UseCommonDesignation(const std::string& designation) {
  return RewriteText("common_designation_input.txt", "common_designation_output.txt",
                     [&](const std::string& input, ObsFileLineList& list, bool* replace, std::string* field) {
                       if (!IsMPC80File(input)) {
                         ExistingObsError(kNeedsMpc1992Text);
                         return false;
                       }
                       if (!ReadMPC1992File(input, list)) {
                         ExistingObsError("Unable to load observations; they may not be in MPC1992 format");
                         return false;
                       }
                       // Has to come before list.front() is used below, which needs at least one
                       // element.
                       if (list.empty()) {
                         ExistingObsError("Zero observations were found");
                         return false;
                       }
                       *replace = true;
                       *field = !designation.empty() ? designation : std::string(list.front()->designationField);
                       return true;
                     });
}

void CExistingObservationsDlg::UseCustomDesignation() {
  char permID[kLabelTextSize] = {};
  char provID[kLabelTextSize] = {};
  char trkSub[kLabelTextSize] = {};
  if (!m_host.RunLabelADESDialog(permID, provID, trkSub)) return;
  // A trkSub of "ABC123" alone becomes five blanks, "ABC123" and one blank. Three empty labels
  // give twelve blanks, which is not an empty text, so the first line's designation is not used in
  // that case.
  UseCommonDesignation(MakeDesignationField(permID, provID, trkSub, false));
}

// Saves the text as the fit's input and queues a job. The result arrives later in HandleMessage,
// so true means only that the host accepted the job.
bool CExistingObservationsDlg::ComputeOrbit(int kind) {
  const std::string path = GetSubmitFindOrbPath();
  if (!SaveText(path, false)) {
    ExistingObsError("Unable to save observations to 'submit_findorb.txt'");
    return false;
  }
  auto job = std::make_unique<ORBIT_FIT_JOB>();
  // Names this window as the receiver of the result message.
  job->window = WndHandle(this);
  job->observationsPath = path;
  // Travels with the job and decides in HandleMessage what is done with the result.
  job->resultWindow = kind;
  job->fileNumber = -1;
  return m_host.QueueOrbitFitJob(std::move(job));
}

void CExistingObservationsDlg::OnComputeOrbit() {
  // If truncation fails, its alert is shown and the fit goes ahead with the unchanged text.
  if (m_settings.autoTruncate != 0) TruncateFrom(0, kComputeOrbitTruncateYears);
  ComputeOrbit(kExistingObsResultWindowKind);
}

bool CExistingObservationsDlg::ComputeOrbitLocally(const std::string& trackId, CWnd* listWindow) {
  SETTINGS_FIND_ORB settings{};
  // All settings are checked before the text is touched, so a refused start leaves the window's
  // contents alone.
  if (!ReadFindOrbSettings(&settings)) {
    ExistingObsError("Unable to load Find_Orb settings.\r\nGo to Settings->Find_Orb");
    return false;
  }
  if (settings.mode == kFindOrbModeOnline) {
    ExistingObsError("Please specify a path to a local Find_Orb binary.\r\nGo to Settings->Find_Orb");
    return false;
  }
  if (settings.path[0] == '\0') {
    ExistingObsError("Please specify the path to the local Find_Orb binary.\r\nGo to Settings->Find_Orb");
    return false;
  }
  // The empty text selects the designation of the first observation, which puts all lines under
  // one object.
  UseCommonDesignation("");
  // The cast gives null for a null pointer or another type of window; the reference time is then 0
  // instead of the middle of the list's track.
  const auto* list = dynamic_cast<const CObsListADESDlg*>(listWindow);
  TruncateFrom(list != nullptr ? list->GetQualityTrackMidTime() : 0, kLocalRunTruncateYears);
  // Must follow both rewrites. The run is not handed the text itself, so the file has to hold the
  // final version before it starts.
  if (!SaveText(GetSubmitFindOrbPath(), false)) return false;
  return m_host.StartLocalResiduals(settings.path, trackId, settings.mode, listWindow);
}

void CExistingObservationsDlg::AddElementsToCustomFile() {
  if (!LoadOrbitResult(&m_orbit, &m_stats, &m_residuals)) {
    ExistingObsError("Failed to load orbit file");
    return;
  }
  std::string line;
  // The kind of line found decides the target: MPC-format elements go to MPCORB.CUSTOM, other
  // elements to COMET.CUSTOM.
  const FitElementLineKind kind = ReadFitElementLine(GetReceivedMpcFmtPath(), GetReceivedElementsPath(), &line);
  if (kind == FitElementLineKind::kNone) {
    ExistingObsError("Unable to read elements for the specified object.");
    return;
  }
  const std::string target = ExistingObsFile(kind == FitElementLineKind::kMpcFormat ? "MPCORB.CUSTOM" : "COMET.CUSTOM");
  // Opened for appending, so elements added earlier are kept.
  std::ofstream out(target, std::ios::binary | std::ios::app);
  if (!out || !(out << line << "\r\n")) {
    ExistingObsError("Unable to open output file for writing");
    return;
  }
  // Closing flushes the new line to disk before the editor opens the file.
  out.close();
  m_view.OpenFileInTextEditor(target);
}

void CExistingObservationsDlg::LoadFromRepository() {
  std::string file;
  if (m_host.SelectRepository(1, &file)) LoadFile(file);
}

// Stores the text as a named file in a chosen repository folder. With append it is added to a file
// of that name, and SaveText sees to the line break between the two parts.
void CExistingObservationsDlg::SaveToRepository(bool append) {
  const std::string temp = ExistingObsFile("obs_temp_file.txt");
  SaveText(temp, false);
  std::string folder;
  if (!m_host.SelectRepository(0, &folder) || folder.empty()) return;
  CreateDir(folder);
  std::string name;
  ObsFileLineList list;
  // Only provides a suggested name, taken from the first observation. If nothing can be read, the
  // prompt starts empty.
  if (ReadObservationFile(temp, list) && !list.empty()) {
    const OBS_FILE_LINE& first = *list.front();
    name = MakeDesignationField(first.permID, first.provID, first.trkSub, false);
    // The designation field is padded to its columns, so "     ABC123 " must lose its blanks
    // before it becomes a file name.
    TrimSpaces(name);
  }
  // The user may change the name here. Cancelling writes no file, though the folder has already
  // been created.
  if (!m_host.RunObjectNamePrompt(&name)) return;
  SaveText(folder + "/" + name + ".txt", append);
  m_host.ShowRepositoryView(folder);
}

// Opens only the MPC-format elements; those that AddElementsToCustomFile puts in COMET.CUSTOM are
// not shown.
void CExistingObservationsDlg::EditCustomElements() { m_view.OpenFileInTextEditor(ExistingObsFile("MPCORB.CUSTOM")); }
