// Hot loops built twice on x86-64 with GCC: for processors with AVX2 and for all others; the loader
// picks one when the program starts. Elsewhere (and under clang's fuzzing builds) one plain build.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define NORVEX_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define NORVEX_VECTOR_CLONES
#endif
