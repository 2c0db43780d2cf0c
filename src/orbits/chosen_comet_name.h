// The designation and name of a chosen comet: the split of an element record's number and name
// texts, and the stored-name file that the comet photometry reads back.
#pragma once

#include <string>

#include "orbits/obj_known.h"

// A numbered periodic comet (number text of 1 to 8 digits and "P"): its number text and its name.
// Otherwise a name beginning "C/", "P/", "D/" or "A/": the text before its first "(" and the text
// inside (without the closing character); without "(" the whole text and no name. Anything else
// is no comet. Both texts without surrounding blanks. A name cut short by a terminator directly
// followed by "(" in the record is read as if a blank stood there.
bool SplitCometDesignation(const OBJ_KNOWN& record, std::string* designation, std::string* name);
// For a comet, rewrites the stored-name file with its designation and name; otherwise nothing.
void StoreChosenCometName(const OBJ_KNOWN& record);
