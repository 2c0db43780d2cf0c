// CAppCore, the one central controller: it owns the loaded images, the processing engines and the
// shared settings records, holds the run state, and installs the hooks through which the core
// helpers ask about the program's state. The rest of the program reaches it through g_pAppCore.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/fits_reader_conf.h"
#include "core/mid_exposure.h"
#include "core/observatory_info.h"

class CImgData;
class CLiveWindowList;
struct OBS_PERSONS_INVOLVED;

class CAppCore {
 public:
  // Builds the controller on the main thread from the platform's argument list
  // (SetProcessArguments); settings files that are missing or unreadable leave their defaults.
  CAppCore();
  // The program keeps its controller until the process ends. Destroying it (as tests do) removes
  // the hooks it installed and clears g_pAppCore; loaded images are not freed here.
  ~CAppCore();
  CAppCore(const CAppCore&) = delete;
  CAppCore& operator=(const CAppCore&) = delete;

  // The controller's part of application load, on the main thread: reads the active profile.
  void OnAppLoaded();
  // Reads the active observatory profile (override applied) into the controller's copy.
  void ReloadObservatory();
  // From any thread: queues ReloadObservatory and ReloadReportParameters on the main thread and
  // returns.
  void PostObservatoryChanged();

  // The controller's report parameters (read them on the main thread).
  OBS_PERSONS_INVOLVED* GetReportParameters() { return m_pReportParameters.get(); }
  void CopyReportParameters(OBS_PERSONS_INVOLVED& out) const;
  // Re-reads the report parameters of the active profile; the defaults when there are none.
  void ReloadReportParameters();

  // The image at index of the loaded images; null for an index outside them.
  CImgData* GetImage(int index) const;
  int GetImageCount() const;
  std::vector<CImgData*>& GetImages() { return m_vecImages; }
  // The loaded images := images, in order; the objects held before are not freed here.
  void SetImages(const std::vector<CImgData*>& images);

  // The controller's copy of the active profile (read it on the main thread; other threads use
  // GetTimeReference and GetMidExposureRule); *defined := whether a profile was found.
  OBSERVATORY_INFO* GetObservatory(bool* defined);
  // What image time stamps mark: 1 (middle) while the image list holds a stacked image, else the
  // active profile's date_obs_reference (0 beginning, 1 middle, 2 end of exposure).
  int GetTimeReference() const;
  void SetAnyImageIsStack(bool anyImageIsStack);
  // The active profile's time-stamp settings with the time reference in effect.
  MID_EXPOSURE_RULE GetMidExposureRule() const;

  FITS_READER_CONF* GetFitsReaderConf() { return m_pFitsReaderConf.get(); }
  // The live window logic objects through which messages are guarded.
  CLiveWindowList& GetLiveWindows();

  // Whether the program runs with visible windows; decided at construction.
  bool IsInteractive() const { return m_bInteractive; }
  // Whether nobody may be asked: then notices go to the log instead of dialogs.
  bool IsUnattended() const;
  int GetProcessId() const;
  int GetProcessorCount() const;
  // Seconds since 1970 with their fraction.
  static double GetUnixTime();

  int GetCentroidRadius() const { return m_iCentroidRadius; }
  int GetComputePassOption() const { return m_iComputePassOption; }
  int GetNextPluginMenuTag() const { return m_iNextPluginMenuTag; }
  void AdvancePluginMenuTag() { ++m_iNextPluginMenuTag; }
  const std::string& GetTrackFilePath() const { return m_szTrackFilePath; }
  bool GetTracksCombinedFlag() const { return m_bTracksCombined; }
  // The heap cell holding the controller's address, for engines that keep a reference to it.
  CAppCore** GetSelfRef() { return m_ppSelf.get(); }

  int GetClusterJobIndex() const { return m_iClusterJobIndex; }
  void SetClusterJobIndex(int index) { m_iClusterJobIndex = index; }
  int GetClusterJobCount() const { return m_iClusterJobCount; }
  void SetClusterJobCount(int count) { m_iClusterJobCount = count; }
  // This machine's share of a cluster job: 1 in progress, 2 finished, 5 creating the response.
  int GetNodeState() const { return m_iNodeState; }
  bool IsTrackingUnderway() const { return m_bTrackingUnderway; }
  void SetTrackingUnderway(bool underway) { m_bTrackingUnderway = underway; }

 private:
  // Uninstalls the controller's hooks when the controller goes, also when its constructor throws.
  struct InstalledHooks {
    explicit InstalledHooks(CAppCore* owner) : owner(owner) {}
    ~InstalledHooks() { Remove(); }
    void Remove();
    CAppCore* owner;
  };
  void InstallHooks();

  InstalledHooks m_hooks{this};
  std::vector<CImgData*> m_vecImages;
  std::atomic<bool> m_bInteractive{true};
  std::atomic<bool> m_bAnyImageIsStack{false};
  std::atomic<bool> m_bTrackingUnderway{false};
  std::atomic<int> m_iNodeState{1};
  std::atomic<int> m_iClusterJobIndex{-1};
  std::atomic<int> m_iClusterJobCount{1};
  int m_iComputePassOption = 1;
  int m_iCentroidRadius = 2;
  int m_iNextPluginMenuTag = 8500;
  bool m_bTracksCombined = false;
  std::string m_szTrackFilePath;
  std::unique_ptr<FITS_READER_CONF> m_pFitsReaderConf;
  mutable std::mutex m_observatoryMutex;  // guards the profile copy and m_bObservatoryDefined
  std::unique_ptr<OBSERVATORY_INFO> m_pObservatory;
  bool m_bObservatoryDefined = false;
  std::unique_ptr<OBS_PERSONS_INVOLVED> m_pReportParameters;
  std::unique_ptr<CAppCore*> m_ppSelf;
};

// Wall-clock time in milliseconds, for measuring elapsed time.
double GetTimeMillis();

// The controller; set at the start of its construction, so that what it builds can use it.
extern CAppCore* g_pAppCore;
