// Starting the element store's computation of the known objects in the loaded set's field, for the
// track navigator and the known-objects window alike.
#pragma once

#include <cstdint>

class CWnd;

// Makes receiver the store's owner; loads the elements first when the store has never loaded
// (the load's end then comes to the receiver), else starts the computation of request kind for
// the first image with the set's first and last times. False when nothing could start.
bool BeginFieldPositionJob(CWnd* receiver, int32_t requestKind);
