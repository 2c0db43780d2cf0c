// Hot loops built three times on x86-64 with GCC: for processors with AVX-512 (x86-64-v4), for those
// with AVX2 and for all others; the loader picks one when the program starts. Elsewhere (and under
// clang's fuzzing builds) one plain build. The files holding them are compiled with
// -ffp-contract=off: the AVX-512 build has fused multiply-add, which would round differently.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define NORVEX_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define NORVEX_VECTOR_CLONES
#endif
