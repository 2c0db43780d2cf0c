// The window tests over the sample field: the demo's settings written before the program starts
// (unless the fixture makes them in the windows), the observatory and report parameters it reads
// once it has loaded, the truth of the field's movers, a folder for the copied frames and one for
// window grabs, no GPU, and recorded alerts.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "compute/settings_gpu.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/demo_settings.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"

namespace windowtest {

class DemofieldWindowTest : public NorvexTest {
 protected:
  // Derived fixtures return when this failed (HasFatalFailure).
  void SetUp() override {
    std::string error;
    if (WritesDemoSettings()) {
      ASSERT_TRUE(
          testsupport::WriteDemoSettings((testsupport::SamplesDir() / "catalog" / "gaia_edr3").string(), &error))
          << error;
    }
    NorvexTest::SetUp();
    // What the launch reads once the application has loaded: the active profile and the report
    // parameters written above.
    core().ReloadObservatory();
    core().ReloadReportParameters();
    std::ifstream truthFile(testsupport::SamplesDir() / "demofield_truth.json");
    truth_ = nlohmann::json::parse(truthFile);
  }
  // Whether the demo's settings are written before start-up; false for a fixture that makes them
  // in the program's settings windows from a fresh application-data folder.
  virtual bool WritesDemoSettings() const { return true; }

  testsupport::TempDir dir_;
  testsupport::TempDir pngs_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::RecordingMessageBox alerts_;
  nlohmann::json truth_;
};

}  // namespace windowtest
