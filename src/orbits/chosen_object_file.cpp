// The chosen-object file.
#include "orbits/chosen_object_file.h"

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/little_endian.h"
#include "orbits/chosen_comet_name.h"

// Saves the chosen object as a version word and its raw record in one atomic write, then hands the
// same record on for the comet-name file.
std::string ChosenObjectPath() { return GetAppDataDir() + "/" + kChosenObjectFileName; }

void WriteChosenObject(const OBJ_KNOWN& record) {
  ByteWriter writer;
  writer.Write(kChosenObjectVersion);
  writer.WriteRecord(record);
  WriteFileAtomic(ChosenObjectPath(), writer.Bytes());
  StoreChosenCometName(record);
}
