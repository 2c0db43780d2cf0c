// The text forms of a placed known object: the cells of the known-objects table, the lines of the
// known-objects-in-images CSV file (written while the list is built), the lines of the window's
// "Export to CSV", and the position-angle order of the table.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "orbits/obj_known.h"

// The 50-byte header of the known-objects-in-images file, CR LF included.
constexpr const char* kImgKnownObjCsvHeader = "Item,Speed,PA,Mag,Dist(AU),Number,Name,X,Y,RA,DE\r\n";
// The header of "Export to CSV", CR LF included.
constexpr const char* kKnownObjectsExportHeader = "Speed,PA,Mag,Dist(AU),Number,Name,X,Y,RA,DEC\r\n";

enum class KnownObjectColumn { kItem, kSpeed, kPA, kMag, kDist, kNumber, kName, kX, kY, kRA, kDec };
// The cell text of the object in that column; index is its place among the shown objects.
std::string KnownObjectCellText(KnownObjectColumn column, int index, const OBJ_KNOWN& object);
// The stored number and name texts (up to their NUL or field end).
std::string KnownObjectNumberText(const OBJ_KNOWN& object);
std::string KnownObjectNameText(const OBJ_KNOWN& object);

// One line of the known-objects-in-images file (item 1 for the first object), CR LF included.
std::string ImgKnownObjCsvLine(int item, const OBJ_KNOWN& object);
// One "Export to CSV" line, CR LF included; number and name are quoted with inner quotes doubled.
std::string KnownObjectsExportLine(const OBJ_KNOWN& object);
// Writes the export file of the objects that are not hidden, in order; false when it cannot be
// written (an earlier file then stays as it was).
bool WriteKnownObjectsExport(const std::string& path, const std::vector<const OBJ_KNOWN*>& objects);

// Position-angle order of the table: by value, or (byValue false) by the angular distance from
// north, so that 350 and 10 are equal and both come before 20. Negative, zero or positive.
int CompareKnownObjectPA(double a, double b, bool byValue);
double PADistanceFromNorth(double pa);
