// The controller's answers to the drizzle engine.
#include "controller/processing/drizzle_host.h"

#include "controller/app_core.h"
#include "core/files_added_follow_up.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "image/img_mgr_entry.h"
#include "processing/drizzle.h"

int AppCoreDrizzleHost::GetImageCount() const { return m_core.GetImageCount(); }

CImgData* AppCoreDrizzleHost::GetImage(int index) const { return m_core.GetImage(index); }

bool AppCoreDrizzleHost::IsAbortRequested() const { return m_core.IsAbortRequested(); }

void AppCoreDrizzleHost::ShowProgress(const std::string& text, int index, int count) {
  m_core.SetProgressStatus(index, count, text);
  m_core.SetProgress(index, count);
}

std::string AppCoreDrizzleHost::GetFirstListedFile() const {
  const IMG_MGR_ENTRY* entry = m_core.GetImageManagerEntry(0);
  return entry != nullptr ? entry->path : std::string();
}

bool AppCoreDrizzleHost::AddFolderForDrizzle(const std::string& folder) {
  return m_core.AddCmdLineFolder(folder, static_cast<int>(FilesAddedFollowUp::kDrizzle), "HandleCmdLine_Drizzle");
}

// Run type 21: the plate-solved images drizzled into "out_<filter>.fit" or "out_all.fit"; the
// images themselves are not saved again.
