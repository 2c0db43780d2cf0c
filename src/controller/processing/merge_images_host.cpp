// The controller's side of merging by time.
#include "controller/processing/merge_images_host.h"

#include "controller/app_core.h"
#include "core/status_log.h"
#include "image/img_data.h"

bool AppCoreMergeHost::IsAbortRequested() const { return m_core.IsAbortRequested(); }

std::vector<CImgData*> AppCoreMergeHost::GetImages() const { return m_core.GetImages(); }

void AppCoreMergeHost::SetImages(const std::vector<CImgData*>& images) { m_core.SetImages(images); }

// The image must not be null, as Reset is called through it. It is deleted here, so any list still
// holding the pointer, including one passed to SetImages, must drop it and not use it again.
void AppCoreMergeHost::DestroyImage(CImgData* image) {
  image->Reset();
  delete image;
}

bool AppCoreMergeHost::GetImageFilename(int index, std::string& out) const {
  return m_core.GetImageFilename(index, out);
}

// The leading :: selects the global log function; the plain name would find this method. The
// caller decides on the stamp.
void AppCoreMergeHost::AddStatus(const std::string& text, bool stamped) { ::AddStatus(text.c_str(), stamped); }

void AppCoreMergeHost::SetProgressStatus(int index, int count, const std::string& text) {
  m_core.SetProgressStatus(index, count, text);
}

int AppCoreMergeHost::GetProcessorCount() const { return m_core.GetProcessorCount(); }

void AppCoreMergeHost::SaveImages() { m_core.SaveImages(false, false); }
