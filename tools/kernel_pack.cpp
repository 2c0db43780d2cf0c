// Writes a kernel source in the scrambled form the program reads:
// kernel_pack <source> <output> [<shared text>...], the shared texts (helpers every kernel may
// use) put in front of the source in the order given.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "compute/kernel_scramble.h"

namespace {

std::optional<std::string> ReadPackInput(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kernel_pack: cannot read %s\n", path);
    return std::nullopt;
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kernel_pack <source> <output> [<shared text>...]\n");
    return 2;
  }
  std::string text;
  for (int i = 3; i < argc; ++i) {
    const std::optional<std::string> shared = ReadPackInput(argv[i]);
    if (!shared) return 1;
    text += *shared + "\n";
  }
  const std::optional<std::string> source = ReadPackInput(argv[1]);
  if (!source) return 1;
  text += *source;
  ScrambleBuffer(reinterpret_cast<unsigned char*>(text.data()), text.size(), true, kDefaultKernelScrambleKey);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) {
    std::fprintf(stderr, "kernel_pack: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
