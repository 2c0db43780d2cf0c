// Residuals of a local orbit fit.
#include "orbits/local_residuals.h"

#include <cstdio>

#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/path_utils.h"
#include "orbits/findorb_observations.h"
#include "orbits/local_find_orb.h"
#include "platform/file_ptr.h"

// The background task uses this object's members through its captured pointer, so they must
// outlive it.
CLocalResiduals::~CLocalResiduals() { m_run.Wait(); }

bool CLocalResiduals::StartLocalResiduals(const std::string& programPath, const std::string& trackId, int32_t mode,
                                          CWnd* listWindow) {
  if (!CopyObservationsToFindOrb(GetPathDirectory(programPath))) {
    MessageBox("Error", "Unable to copy observations to Find_Orb directory\r\nVerify path in Settings->Find_Orb",
               MessageBoxStyle::kCritical);
    return false;
  }
  // A wait of zero only asks whether the group is idle. The fields below are read by the running
  // task, so they may change only once it has ended.
  if (!m_run.WaitFor(0)) return false;  // the last run is still going
  m_trackId = trackId;
  m_programPath = programPath;
  m_mode = mode;
  m_listWindow = listWindow;
  // The receiver's handle is taken when the run starts, so a later SetReceiver affects only the
  // next run. The message is posted after the load returns, when the list is complete.
  m_run.Async([this, receiver = WndHandle(m_receiver)] {
    LoadLocalResiduals();
    receiver.Deliver(MessageEnvelope::Plain(MSG_QUALITY_NEXT, 0, 0), MessageDelivery::kPost);
  });
  return true;
}

void CLocalResiduals::LoadLocalResiduals() {
  m_residuals.clear();
  const std::string folder = GetPathDirectory(m_programPath);
  // Runs as worker 0 of 1 with no time limit; the program's own folder serves as the input folder
  // as well.
  LaunchLocalFindOrb(m_programPath, folder, kFindOrbKindResiduals, 0, 1, 0);
  FilePtr in(fopen((folder + "/000_resids.txt").c_str(), "r"));
  if (!in) return;
  char line[4096];
  while (fgets(line, sizeof line, in.get()) != nullptr) ParseResidualLine(line, m_trackId, &m_residuals);
}
