// The controller's answers to the debayer engine.
#include "controller/processing/debayer_host.h"

#include "controller/app_core.h"
#include "core/files_added_follow_up.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "image/img_mgr_entry.h"
#include "processing/debayer_engine.h"

int AppCoreDebayerHost::GetImageCount() const { return m_core.GetImageCount(); }

CImgData* AppCoreDebayerHost::GetImage(int index) const { return m_core.GetImage(index); }

GpuContext* AppCoreDebayerHost::GetGpuContext() const { return m_core.GetGpuContext(); }

bool AppCoreDebayerHost::IsAbortRequested() const { return m_core.IsAbortRequested(); }

void AppCoreDebayerHost::ShowProgress(const std::string& text, int index, int count) {
  m_core.SetProgressStatus(index, count, text);
  m_core.SetProgress(index, count);
}

std::string AppCoreDebayerHost::GetFirstListedFile() const {
  const IMG_MGR_ENTRY* entry = m_core.GetImageManagerEntry(0);
  return entry != nullptr ? entry->path : std::string();
}

bool AppCoreDebayerHost::AddFolderForDebayer(const std::string& folder) {
  return m_core.AddCmdLineFolder(folder, static_cast<int>(FilesAddedFollowUp::kDebayer), "HandleCmdLineDebayer");
}

// Run type 17: every loaded image debayered into its planes in the "_d" folder; the images
// themselves are not saved again.
