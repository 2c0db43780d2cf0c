// Selection, robust levels and outlier clipping over arrays and lists of values. Value lists are
// sorted ascending with NaN placed after every number, so lists holding NaN stay well defined.
#pragma once

#include <cstdint>
#include <vector>

// A list of doubles owned by the caller; the helpers append, remove in place and sort it.
using ValueList = std::vector<double>;

// The k-th smallest of count values (k from 0), reordering the array in place. 0 when count < 1
// or k is outside 0..count-1.
double QuickSelectDouble(double* values, int count, int k);
float QuickSelectFloat(float* values, int count, int k);
uint16_t QuickSelectUShort(uint16_t* values, int count, int k);

// Sorts ascending (stable), NaN last.
void SortValueList(ValueList& list);

// Mean and standard deviation; the n - 1 divisor when sampleDivisor is set and n > 1. Both 0 for
// an empty list. The list is unchanged.
void ListMeanStdDev(const ValueList& list, double* mean, double* sd, bool sampleDivisor);
// 0 for none, the value for one, the average of two; otherwise the list is sorted and the value
// at position n / 2 is taken (the upper middle value for an even count).
void ListMedian(ValueList& list, double* median);
// The value at position n / 2 of the list as sorted (the upper middle value for an even count, also
// for two), reordering the list in place; 0 for none.
double SelectMedian(ValueList& list);
// 0 for none, the value for one, the average of two whatever the fraction; otherwise the value
// at position int(n × fraction), the fraction held to [0, 1]. The list is unchanged.
void ListPercentile(const ValueList& list, double* value, double fraction);
// Q1 - 3 IQR and Q3 + 3 IQR with Q1, Q3 at positions int(n/4) and int(3n/4) of the sorted list;
// (0, 0) for none, (v, v) for one, (smallest, largest) for two. Sorts the list.
void ListOutlierFences(ValueList& list, double* low, double* high);
// With five values or more: sorts the list, then with more than four distinct values removes those
// strictly beyond the fences, with exactly four removes the smallest and largest, with fewer
// removes nothing. Shorter lists are left untouched.
void ClipOutliersIQR(ValueList& list);
// Removes every occurrence of the first and of the last value of a sorted list.
void DropExtremeValues(ValueList& list);

// Square root of the mean of the squares; 0 for an empty list.
double ListRms(const ValueList& list);
