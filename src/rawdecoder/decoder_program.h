// The norvex-raw-decoder program: norvex-raw-decoder INPUT OUTPUT turns one camera raw file
// into a 16-bit FITS image. Success is the output file's existence; a failed run leaves none.
#pragma once

#include <cstdio>

namespace rawdecoder {

// Runs the program with its arguments; the report and failures go to `out`, an input that
// cannot be opened to `err`. Returns the exit status: 0 when the output was written, else 1.
int RunRawDecoder(int argc, const char* const argv[], std::FILE* out, std::FILE* err);

}  // namespace rawdecoder
