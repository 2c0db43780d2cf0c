// The target's designation and name from a JPL Horizons reply's "Target body name: " line, kept in
// the stored-name file "stored_comet_name.txt" of the application-data folder, which the comet
// photometry reads back to preset its object.
#pragma once

#include <string>

// found := the line holds "Target body name: "; then the designation and name by the reply's forms:
// a periodic comet ("73P-B/Schwassmann-Wachmann"), "name (designation)" with a '/' two characters
// after the '(' ("NEOWISE (C/2020 F3)"), else the whole text as the designation.
void ParseTargetBodyName(const std::string& line, bool* found, std::string* designation, std::string* name);
// Stores the designation and name of the reply's first target line; no such line or no file
// leaves the stored-name file as it is.
void StoreTargetNameFromReply(const std::string& replyPath);

// Rewrites the stored-name file: the time of writing, the designation, the name (CR LF lines).
void WriteStoredCometName(const std::string& designation, const std::string& name);
// found := the file opened; its designation and name (both empty when not found).
void ReadStoredCometName(bool* found, std::string* designation, std::string* name);
