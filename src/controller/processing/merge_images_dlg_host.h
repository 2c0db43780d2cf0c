// AppCoreMergeImagesDlgHost: the merge window's host over the controller: the merge run.
#pragma once

#include "processing/merge_images_dlg_host.h"

class AppCoreMergeImagesDlgHost : public MergeImagesDlgHost {
 public:
  void StartMerge() override;
};
