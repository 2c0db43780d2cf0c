// Reading the files of a series in parallel, one file per worker.
#pragma once

#include <cstddef>
#include <functional>

// Calls read(i) for every i < count on the pool, at most `maxReaders` files at a time (and no more
// than the pool has threads); each worker takes the next file of the list when it is done with one,
// so uneven files and a count that does not divide evenly keep every worker busy. When every pool
// thread has a file, each file is read wholly on its worker (its own split would only queue behind
// the other files). Once a read returns false no further file is started; the function then
// returns false, after the reads under way have ended. Returns when every started read has ended.
bool ReadFrameSeries(size_t count, int maxReaders, const std::function<bool(size_t index)>& read);
