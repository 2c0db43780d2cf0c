// What the existing-observations window asks of the program: orbit fits and their result window,
// the label prompt, the observation list, the local orbit run, the repositories with the
// object-name prompt, and what its confirmation-page jobs need. The controller implements it;
// tests give their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "orbits/neocp_bulk_jobs_host.h"

class CWnd;
struct ORBIT_FIT_JOB;

class ExistingObservationsDlgHost : public NeocpBulkJobsHost {
 public:
  virtual ~ExistingObservationsDlgHost() = default;
  // Queues the fit with the orbit computation client; false when it was refused.
  virtual bool QueueOrbitFitJob(std::unique_ptr<ORBIT_FIT_JOB> job) = 0;
  // Opens a new orbit-fit result window for the finished job.
  virtual void ShowFindOrbResult(std::unique_ptr<ORBIT_FIT_JOB> job) = 0;
  // The ADES label prompt with the given texts; true for OK, the texts then hold the answer.
  virtual bool RunLabelADESDialog(char* permID, char* provID, char* trkSub) = 0;
  // The observation list window is open.
  virtual bool IsObsListOpen() = 0;
  // Starts the local residual run of the existing-observations object; false when not started.
  virtual bool StartLocalResiduals(const std::string& programPath, const std::string& trackId, int32_t mode,
                                   CWnd* listWindow) = 0;
  // The repository chooser (mode 0: a repository, whose folder comes back; mode 1: a file of one);
  // true when the user chose with OK.
  virtual bool SelectRepository(int mode, std::string* path) = 0;
  // The object-name prompt, run modally with *name proposed; true for OK with *name the answer.
  virtual bool RunObjectNamePrompt(std::string* name) = 0;
  virtual void ShowRepositoryView(const std::string& folder) = 0;
};
