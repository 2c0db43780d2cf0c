// norvex-raw-decoder INPUT OUTPUT: one camera raw file to a 16-bit FITS image.
#include <cstdio>

#include "rawdecoder/decoder_program.h"

int main(int argc, char** argv) { return rawdecoder::RunRawDecoder(argc, argv, stdout, stderr); }
