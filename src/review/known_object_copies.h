// KnownObjectCopies: the process-wide copies of known objects that tracks refer to once matched.
// A track's known-object reference points here, never into a window's or the element store's
// list, so closing a window or reloading elements never leaves a track with a dangling reference.
#pragma once

#include <cstddef>

#include "orbits/obj_known.h"

class KnownObjectCopies {
 public:
  // The kept copy of the object with the same number text, name text and source key, made from
  // `object` the first time. The copy lives until the process ends and is never changed, so any
  // thread may read it; its identity fields (number, name, source key) are what tracks use, while
  // the predicted values of a match are copied into the track itself. Any thread.
  static OBJ_KNOWN* Keep(const OBJ_KNOWN& object);
  // The kept copy equal to `object` in its identity and in its predicted place, motion and
  // magnitude, made the first time: for records that show the predicted values of their match
  // from the copy itself. Any thread.
  static OBJ_KNOWN* KeepAsPredicted(const OBJ_KNOWN& object);
  // Number of distinct copies kept.
  static size_t Count();
};
