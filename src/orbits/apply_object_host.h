// What the apply-object window asks of the program: the element store, the photometry sets that
// receive an ephemeris, the orbit computation client and the existing-observations window. The
// controller implements it; tests give their own.
#pragma once

#include <memory>
#include <string>

class MPCORB;
struct EPHEMERIS_JOB;

// The photometry window's side of an ephemeris for its selected sets. The photometry window
// implements it.
class ApplyObjectPhotometry {
 public:
  virtual ~ApplyObjectPhotometry() = default;
  // Gives the job the requests of the selected photometry sets (site and data-point times).
  virtual void FillEphemerisRequests(EPHEMERIS_JOB& job) = 0;
  // Copies the number and name texts into the metadata of every selected set.
  virtual void SetSelectedSetsObject(const std::string& number, const std::string& name) = 0;
  // The number of selected sets.
  virtual int CountSelectedSets() = 0;
};

class ApplyObjectHost {
 public:
  virtual ~ApplyObjectHost() = default;
  // The element store; null without one.
  virtual MPCORB* GetElementStore() = 0;
  // The open photometry window's side; null while it is not open.
  virtual ApplyObjectPhotometry* GetPhotometry() = 0;
  // Queues the ephemeris job (refused with the client's own message while another runs).
  virtual bool QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) = 0;
  // Opens the existing-observations window.
  virtual void ShowExistingObservations() = 0;
};
