// The check the observation-reader fuzz targets make on every record read: its text fields end in
// a NUL inside the field.
#pragma once

#include "fuzz_input_file.h"
#include "reports/obs_file_line.h"

inline void CheckObsRecord(const OBS_FILE_LINE& r) {
  CheckTerminated(r.line);
  CheckTerminated(r.line2);
  CheckTerminated(r.permID);
  CheckTerminated(r.provID);
  CheckTerminated(r.trkSub);
  CheckTerminated(r.designationField);
  CheckTerminated(r.satellitePosition);
  CheckTerminated(r.stn);
  CheckTerminated(r.discoveryMark);
  CheckTerminated(r.note1);
  CheckTerminated(r.note2);
  CheckTerminated(r.band);
  CheckTerminated(r.notes);
  CheckTerminated(r.remarks);
  CheckTerminated(r.logSNR);
  CheckTerminated(r.dateText);
  CheckTerminated(r.raText);
  CheckTerminated(r.decText);
  CheckTerminated(r.magText);
}

inline void CheckObsRecords(const ObsFileLineList& list) {
  for (const auto& record : list) {
    if (!record) std::abort();
    CheckObsRecord(*record);
  }
}
