// Reading an answer of ephemerides or precise positions from the result file into the results of a
// position computation.
#pragma once

#include <string>

#include "orbits/findorb_records.h"
#include "orbits/obj_known_job.h"

// The result made from one returned object record: its texts, elements and computed place; the
// mean motion stays 0.
OBJ_KNOWN_RESULT ResultFromFindOrbRecord(const FINDORB_OBJECT_RECORD& record);

// Checks the header (kind 100 to 999) and reads every block: a block with a wrong version word, a
// count outside 1 to 9,999,999 or fewer records than its count contributes nothing. The block
// lists are merged in turn into job->results. False, with the job unchanged, when the header is
// refused or the file ends inside a block or a block is longer than the largest declared.
bool LoadPrecisePositions(const std::string& path, OBJ_KNOWN_JOB* job);
bool LoadPrecisePositions(OBJ_KNOWN_JOB* job);
