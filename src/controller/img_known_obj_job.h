// IMG_KNOWN_OBJ_JOB: the controller's record of a known-objects-in-images listing (command-line
// mode 18 or a plug-in's request): where the CSV goes, the folder of images, and whether a listing
// is requested now.
#pragma once

struct IMG_KNOWN_OBJ_JOB {
  char outputPath[4096];
  char imageFolder[4096];  // command line only
  bool active;
  bool written;  // the last listing wrote its file
};
