// A host and a view that record what the apply-object logic asks and shows, for its tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orbits/apply_object_host.h"
#include "orbits/apply_object_view.h"
#include "orbits/findorb_client.h"

namespace orbitstest {

class ApplyObjectTestPhotometry : public ApplyObjectPhotometry {
 public:
  void FillEphemerisRequests(EPHEMERIS_JOB& /*job*/) override { ++requestsFilled; }
  void SetSelectedSetsObject(const std::string& number, const std::string& name) override {
    setsObject = {number, name};
  }
  int CountSelectedSets() override { return selectedSets; }
  int requestsFilled = 0;
  int selectedSets = 1;
  std::vector<std::string> setsObject;
};

class ApplyObjectTestHost : public ApplyObjectHost {
 public:
  MPCORB* GetElementStore() override { return store; }
  ApplyObjectPhotometry* GetPhotometry() override { return photometry; }
  bool QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) override {
    // The kind is noted before the job is moved away, as the pointer is null afterwards. Without a
    // queue function the job is destroyed on return and counts as accepted.
    kinds.push_back(job->kind);
    return queue ? queue(std::move(job)) : true;
  }
  void ShowExistingObservations() override { ++existingObservationsShown; }

  MPCORB* store = nullptr;
  ApplyObjectPhotometry* photometry = nullptr;
  std::function<bool(std::unique_ptr<EPHEMERIS_JOB>)> queue;
  std::vector<int> kinds;
  int existingObservationsShown = 0;
};

class ApplyObjectTestView : public ApplyObjectView {
 public:
  std::string GetNumberText() const override { return number; }
  std::string GetNameText() const override { return name; }
  // Writes the same fields the getters read, so a selected row's texts become the next search
  // input.
  void SetNumberAndName(const std::string& n, const std::string& m) override {
    number = n;
    name = m;
  }
  void EnableControls(bool on) override { enabled = on; }
  void ReloadTable() override { ++reloads; }
  int FirstSelectedRow() const override { return selected; }
  void ShowApplyOption(int o) override { option = o; }

  std::string number, name;
  bool enabled = false;
  int reloads = 0;
  // -1 means no row is selected.
  int selected = -1;
  int option = -1;
};

}  // namespace orbitstest
