// The confidence of a Z.A.Z.O. track from its number of hits and its score.
#pragma once

// 1 none, 2 low, 3 medium, 4 high. Each grade has a lowest score that depends on the hits:
// five or more hits 45000 / 35000 / 20000, four 38000 / 25000 / 15000, three 31000 / 26000 / 15000,
// two only low from 16000; fewer than two hits are always none.
int ComputeTrackConfidence(int hits, double score);
