// The two stages of an add and the job that runs them.
#include "image/image_file_adder.h"

#include <memory>
#include <mutex>
#include <optional>

#include "core/live_window_list.h"
#include "core/message_codes.h"
#include "core/settings_img_dir.h"
#include "core/status_log.h"
#include "image/image_file_list.h"
#include "image/image_list_host.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"

namespace {

std::mutex g_toolsMutex;  // guards g_tools
std::optional<CONVERSION_TOOLS> g_tools;

// A window remembered by a job: its address and enrolment, so that the main thread can tell
// whether the same object is still alive.
struct LiveRef {
  explicit LiveRef(CWnd* wnd) : wnd(wnd), serial(wnd ? LiveWindows().SerialOf(wnd) : 0) {}
  CWnd* Get() const { return wnd && LiveWindows().IsWndAlive(wnd, serial) ? wnd : nullptr; }
  CWnd* wnd;
  uint64_t serial;
};

std::string CustomConversionDir() {
  SETTINGS_IMG_DIR settings;
  ReadImgDirSettings(&settings);
  return settings.policy == IMG_DIR_CUSTOM ? std::string(settings.customDir) : std::string();
}

}  // namespace

void SetConversionTools(const CONVERSION_TOOLS& tools) {
  std::lock_guard<std::mutex> lock(g_toolsMutex);
  g_tools = tools;
}

CONVERSION_TOOLS GetConversionTools() {
  std::lock_guard<std::mutex> lock(g_toolsMutex);
  if (!g_tools) g_tools = DefaultConversionTools();
  return *g_tools;
}

std::vector<std::string> ConvertAddedFiles(std::vector<std::string> paths, const CONVERSION_TOOLS& tools) {
  FilterDuplicateFiles(paths);
  const ImageFileConverter converter(tools, CustomConversionDir());
  std::vector<std::string> fitsPaths = converter.ConvertBatch(paths);
  for (const std::string& path : fitsPaths) AddStatus(("[ OK ] Added file " + path).c_str(), true);
  return fitsPaths;
}

void EnterFiles(CImageManagerDlg& list, const std::vector<std::string>& fitsPaths) {
  ImageListHost* host = list.GetHost();
  if (host) host->SetAnyImageIsStack(false);
  const MID_EXPOSURE_RULE rule = list.GetMidExposureRule();
  bool anyStack = false;
  {
    CImgData scratch;
    for (const std::string& path : fitsPaths) {
      auto entry = std::make_unique<IMG_MGR_ENTRY>();
      entry->path = path;
      anyStack = ReadEntryFromFile(*entry, scratch, rule) || anyStack;
      list.AddEntry(std::move(entry));
    }
  }
  if (host && anyStack) host->SetAnyImageIsStack(true);
  list.RefreshEntries();
  if (host) host->SetProgressText("Ready");
}

void PostFilesAdded(ImageListHost* host, CWnd* notify, int msgCode) {
  if (notify) {
    notify->PostMessage(MSG_FILES_ADDED, static_cast<int64_t>(msgCode), 0);
  } else if (host) {
    host->PostFilesAdded(msgCode);
  }
}

void AddFilesToList(CImageManagerDlg& list, const std::vector<std::string>& fitsPaths, CWnd* notify, int msgCode) {
  EnterFiles(list, fitsPaths);
  PostFilesAdded(list.GetHost(), notify, msgCode);
}

void AddImageFiles(CImageManagerDlg* list, std::vector<std::string>& paths, CWnd* notify, int msgCode, bool wait) {
  std::vector<std::string> batch;
  batch.swap(paths);
  const LiveRef listRef(list);
  const LiveRef notifyRef(notify);
  const CONVERSION_TOOLS tools = GetConversionTools();
  auto done = std::make_shared<platform::Semaphore>(0);
  platform::DispatchAsync([batch = std::move(batch), listRef, notifyRef, msgCode, tools, done] {
    std::vector<std::string> fitsPaths = ConvertAddedFiles(batch, tools);
    platform::RunOnMain([fitsPaths = std::move(fitsPaths), listRef, notifyRef, msgCode, done] {
      // The list or the window to notify may have gone while the files were converted.
      // Without a window to notify the list's owner is told; the list lives as long as its owner.
      auto* live = static_cast<CImageManagerDlg*>(listRef.Get());
      const bool notifyLives = !notifyRef.wnd || notifyRef.Get();
      if (live && notifyLives) {
        AddFilesToList(*live, fitsPaths, notifyRef.Get(), msgCode);
      } else {
        if (live) EnterFiles(*live, fitsPaths);
        if (notifyLives) PostFilesAdded(nullptr, notifyRef.Get(), msgCode);
      }
      done->Signal();
    });
  });
  if (!wait || platform::IsMainThread()) return;
  // A pool thread that waits keeps serving the pool, so the job cannot starve behind it.
  while (!done->WaitFor(0.01)) platform::RunOnePendingTask();
}
