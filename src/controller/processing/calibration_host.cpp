// The controller's answers to the calibration step.
#include "controller/processing/calibration_host.h"

#include <filesystem>

#include "controller/app_core.h"
#include "controller/processing/resize_host.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "image/img_mgr_entry.h"
#include "processing/resize_images_dlg.h"
#include "processing/settings_resize.h"

// Gives the calibration step its images, progress, settings and engines by forwarding to the
// controller it was built with. The engines and the resize host are returned by reference and stay
// with the controller. Only the image lookup, the first listed file and the folder check add rules
// of their own.
int AppCoreCalibrationHost::GetImageCount() const { return m_core.GetImageCount(); }

CImgData* AppCoreCalibrationHost::GetImage(int index) const {
  // With 3 images, indexes 0 to 2 reach the controller, while -1 and 3 give null.
  return index >= 0 && index < m_core.GetImageCount() ? m_core.GetImage(index) : nullptr;
}

GpuContext* AppCoreCalibrationHost::GetGpuContext() const { return m_core.GetGpuContext(); }

bool AppCoreCalibrationHost::IsAbortRequested() const { return m_core.IsAbortRequested(); }

void AppCoreCalibrationHost::SetProgressText(const std::string& text) { m_core.SetProgressText(text); }

void AppCoreCalibrationHost::SetProgressStatus(int index, int count, const std::string& text) {
  m_core.SetProgressStatus(index, count, text);
  m_core.SetProgress(index, count);
}

std::string AppCoreCalibrationHost::GetFirstListedFile() const {
  const IMG_MGR_ENTRY* entry = m_core.GetImageManagerEntry(0);
  // An empty string means that nothing is listed.
  return entry != nullptr ? entry->path : std::string();
}

int AppCoreCalibrationHost::GetCalibrationStep() const { return m_core.GetCalibrationStep(); }

void AppCoreCalibrationHost::ReadResizeSettings(SETTINGS_RESIZE* settings) const {
  const AppCoreResizeOverrides overrides;
  CResizeImagesDlg::LoadSettings(&overrides, settings);
}

ResizeEngine& AppCoreCalibrationHost::GetResizeEngine() { return m_core.CreateResizeEngine(); }

ResizeHost& AppCoreCalibrationHost::GetResizeHost() { return m_core.GetResizeHost(); }

CalibrationEngine& AppCoreCalibrationHost::GetCalibrationEngine() { return m_core.GetCalibrationEngine(); }

bool AppCoreCalibrationHost::AddFolderForCalibration(const std::string& folder, int followUp) {
  // The error code keeps the check from throwing; a path that cannot be examined is reported as a
  // missing folder.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    AddStatus(("The input folder '" + folder + "' does not exist.").c_str(), true);
    return false;
  }
  // Set only after the folder check, so a refused folder leaves the job flag as it was.
  m_core.SetCmdLineJobActive(true);
  m_core.GetImageManagerDlg()->AddDirectory(nullptr, followUp, folder);
  return true;
}
