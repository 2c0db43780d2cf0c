// Known objects in images (command-line mode 18 and the plug-in request) and the element store's
// automatic update over the controller.
#include <filesystem>
#include <string>

#include "controller/app_core.h"
#include "core/command_line_args.h"
#include "core/file_utils.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "orbits/element_download.h"
#include "orbits/mpcorb.h"
#include "orbits/settings_known_objects_dlg.h"
#include "orbits/settings_orbital_elements.h"
#include "platform/main_thread.h"
#include "viewer/img_viewer_dlg.h"

namespace {

constexpr const char* kImgKnownObjCaption = "HandleCmdLine_ImgKnownObj";

}  // namespace

// Known objects in images. Command-line mode 18 (4 arguments: image folder, output CSV): the job
// is set and the folder's images are added with the median combine as follow-up; the viewer then
// loads the known objects, whose window writes the CSV. Never waits for a user: missing element
// settings, an unsolved first image or an unwritable output end the process with status 1.
bool CAppCore::HandleCmdLine_ImgKnownObj() {
  // The dispatcher has checked the count (4 arguments).
  char folder[kCmdLineArgSize];
  char output[kCmdLineArgSize];
  if (!GetCmdLineArg(2, folder) || !GetCmdLineArg(3, output)) {
    SetCmdLineFailureReason(std::string(kImgKnownObjCaption) + ": An argument is empty.");
    AddStatus((std::string(kImgKnownObjCaption) + ": An argument is empty.").c_str(), true);
    return false;
  }
  // Without element settings the listing could only stop later at a message nobody answers.
  SETTINGS_ORBITAL_ELEMENTS settings;
  if (!LoadOrbitalElementsSettings(settings)) {
    const std::string reason = std::string(kImgKnownObjCaption) +
                               ": The known-object settings are missing (Settings > Known Objects).";
    SetCmdLineFailureReason(reason);
    AddStatus(reason.c_str(), true);
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    const std::string reason = std::string(kImgKnownObjCaption) + ": The input folder '" + folder + "' does not exist.";
    SetCmdLineFailureReason(reason);
    AddStatus(reason.c_str(), true);
    return false;
  }
  CopyTextBounded(m_imgKnownObjJob.imageFolder, folder, sizeof m_imgKnownObjJob.imageFolder);
  CopyTextBounded(m_imgKnownObjJob.outputPath, output, sizeof m_imgKnownObjJob.outputPath);
  m_imgKnownObjJob.active = true;
  m_pImageManagerDlg->AddDirectory(nullptr, static_cast<int>(FilesAddedFollowUp::kMedianCombineAlt), folder);
  return true;
}

// End of a listing: clears the job; a plug-in's listing lets the plug-in go on, a command-line
// listing ends the process (status 0 when the file was written).
void CAppCore::EndImgKnownObjListing(bool written) {
  const bool wasActive = m_imgKnownObjJob.active;
  m_imgKnownObjJob.active = false;
  m_imgKnownObjJob.written = wasActive && written;
  if (m_trackerRunOptions.pluginWaiting) {
    // The plug-in step that asked for the listing or the matching goes on.
    written ? ResumeWaitingPlugins() : FailWaitingPlugins();
    return;
  }
  if (!wasActive || m_imgKnownObjJob.imageFolder[0] == '\0') return;
  if (!written) {
    const std::string reason = std::string(kImgKnownObjCaption) + ": Unable to write [" +
                               m_imgKnownObjJob.outputPath + "].";
    SetCmdLineFailureReason(reason);
    AddStatus0(reason, true);
  }
  EndCommandLineRun(written ? 0 : kCmdLineFailureStatus);
}

// A listing that cannot go on: the reason to the status log, then its end as failed.
void CAppCore::FailImgKnownObjListing(const std::string& reason) {
  SetCmdLineFailureReason(std::string(kImgKnownObjCaption) + ": " + reason);
  AddStatus0(std::string(kImgKnownObjCaption) + ": " + reason, true);
  const bool wasActive = m_imgKnownObjJob.active;
  m_imgKnownObjJob.active = false;
  m_imgKnownObjJob.written = false;
  if (m_trackerRunOptions.pluginWaiting) {
    FailWaitingPlugins();
    return;
  }
  if (!wasActive || m_imgKnownObjJob.imageFolder[0] == '\0') return;
  EndCommandLineRun(kCmdLineFailureStatus);
}

// The element store's automatic update, its lines to the status log and an open settings window.
void CAppCore::InstallElementsAutoUpdate() {
  constexpr const char* kSettingsWindow = "WndSettingsKnownObjects";
  ElementOutput output = [](const std::string& line) {
    AddStatus0(line, true);
    platform::RunOnMain([line] {
      if (auto* settings = g_pAppCore ? g_pAppCore->WindowLogic<CSettingsKnownObjectsDlg>(kSettingsWindow) : nullptr) {
        settings->Output(line);
      }
    });
  };
  auto labels = [] {
    platform::RunOnMainSync([] {
      if (auto* settings = g_pAppCore ? g_pAppCore->WindowLogic<CSettingsKnownObjectsDlg>(kSettingsWindow) : nullptr) {
        settings->OnDownloadTimesChanged();
      }
    });
  };
  m_pMPCORB->SetAutoUpdate(MakeElementsAutoUpdate(m_pMPCORB.get(), std::move(output), std::move(labels)));
}
