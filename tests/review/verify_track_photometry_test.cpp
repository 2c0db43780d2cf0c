// The end of a verify-track observation job in photometry mode: its observations, with the job's
// names, go to the photometry sets instead of the ADES list.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "review/observation_job.h"
#include "review/verify_track_dlg.h"
#include "review/verify_track_host.h"
#include "support/scoped_app_data.h"

namespace {

class PhotometryJobHost : public VerifyTrackHost {
 public:
  CompStarList GetActiveCompStars() override { return {}; }
  void AddPhotometrySet(const std::vector<const OBSERVATION_ENTRY*>& observations) override {
    std::vector<std::string> names;
    for (const OBSERVATION_ENTRY* o : observations) names.push_back(std::string(o->permID) + "/" + o->trkSub);
    sets.push_back(names);
  }
  std::vector<std::vector<std::string>> sets;
};

std::unique_ptr<OBSERVATION_JOB> PhotometryTestJob(uint8_t mode) {
  auto job = std::make_unique<OBSERVATION_JOB>();
  job->mode = mode;
  std::strcpy(job->permID, "433");
  std::strcpy(job->trkSub, "T0001");
  for (int i = 0; i < 2; ++i) job->observations.push_back(ObservationPtr(new OBSERVATION_ENTRY{}));
  return job;
}

TEST(VerifyTrackPhotometry, APhotometryJobBecomesOneSetWithTheJobsNames) {
  testsupport::ScopedAppData appData;
  PhotometryJobHost host;
  CVerifyTrackDlg dlg(&host);
  dlg.OnObservationsDone(PhotometryTestJob(kObservationModePhotometry));
  ASSERT_EQ(host.sets.size(), 1u);
  EXPECT_EQ(host.sets[0], (std::vector<std::string>{"433/T0001", "433/T0001"}));
  // Another mode goes to the ADES list (none here), never to the photometry sets.
  dlg.OnObservationsDone(PhotometryTestJob(kObservationModeADES));
  EXPECT_EQ(host.sets.size(), 1u);
}

}  // namespace
