// The processor versions of the registration kernels: each output pixel takes its source
// position from a shift and rotation about a centre (17 to 21), the same plus the offset of the
// nearest node of a distortion-correction grid (22 to 26), or a coordinate grid that maps the
// reference image's pixels into the image being aligned (27 to 31). Each family has a bilinear,
// a bicubic and a Lanczos-3, -4 and -5 member.
#pragma once

#include <cstdint>
#include <span>

#include "compute/cpu_kernel_table.h"

// Bilinear value at (x, y); pixel k sits at coordinate k, corners outside the image count 0.
double SampleBilinearU16(const uint16_t* pixels, int width, int height, double x, double y);
// Catmull-Rom value at (x, y) in single precision; 0 unless 2 <= trunc <= size - 3 on both axes.
double SampleBicubicU16(const uint16_t* pixels, int width, int height, double x, double y);
// Both planes of a gw x gh grid with nodes every `step` pixels, sampled bilinearly at (x, y).
void SampleFloatPlanesBilinear(const float planeX[], const float planeY[], int gw, int gh, int step, double& outX,
                               float x, float y, double& outY);

// The registration kernels by kernel id, for the processor kernel table.
std::span<const CpuKernelEntry> RegistrationCpuKernels();
