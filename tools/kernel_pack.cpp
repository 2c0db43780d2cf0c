// Writes a kernel source in the scrambled form the program reads: kernel_pack <source> <output>.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "compute/kernel_scramble.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kernel_pack <source> <output>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kernel_pack: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ScrambleBuffer(reinterpret_cast<unsigned char*>(text.data()), text.size(), true, kDefaultKernelScrambleKey);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) {
    std::fprintf(stderr, "kernel_pack: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
