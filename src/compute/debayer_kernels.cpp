// Debayer kernels on processor row slices. Every pixel's colour comes from the pattern kind; a
// position outside the image is left out (superpixel, bilinear) or read as a red pixel of value 0
// (VNG).
#include "compute/debayer_kernels.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "compute/bayer_pattern.h"
#include "compute/kernel_args.h"
#include "compute/kernel_table.h"
#include "compute/vng_gradients.h"

namespace {

// The arguments of one debayer launch.
struct MosaicArgs {
  const uint16_t* in;
  uint16_t* out[3];
  int width;
  int height;
  int kind;
  // Colour codes of the four parity positions, [row parity][column parity].
  int colours[2][2];
};

bool ReadMosaicArgs(const CpuSliceTask& task, MosaicArgs& args) {
  const ComputePass& pass = *task.pass;
  args.in = kernel_args::Buffer16(pass, 0);
  for (int i = 0; i < 3; ++i) args.out[i] = kernel_args::Buffer16(pass, 1 + i);
  args.width = kernel_args::Int(pass, 4);
  args.height = kernel_args::Int(pass, 5);
  args.kind = kernel_args::Int(pass, 6);
  for (int py = 0; py < 2; ++py) {
    for (int px = 0; px < 2; ++px) args.colours[py][px] = BayerColourCode(args.kind, px, py);
  }
  return args.in != nullptr && args.width > 0 && args.height > 0;
}

uint16_t PixelFrom(double value) { return static_cast<uint16_t>(ClampPixel(value)); }

void Store(uint16_t* out, size_t index, double value) {
  if (out != nullptr) out[index] = PixelFrom(value);
}

// Superpixel: each 2 x 2 cell at even (x, y) becomes output pixel (x / 2, y / 2); an odd last
// column or row is ignored.
void SuperpixelRows(const CpuSliceTask& task, bool rgb) {
  MosaicArgs a{};
  if (!ReadMosaicArgs(task, a)) return;
  const bool coloured = IsBayerPatternKind(a.kind);
  const int ow = a.width / 2, oh = a.height / 2;
  const size_t w = static_cast<size_t>(a.width);
  for (int oy = 0; oy < oh; ++oy) {
    if (!task.OwnsRow(oy)) continue;
    const uint16_t* row0 = a.in + static_cast<size_t>(2 * oy) * w;
    const uint16_t* row1 = row0 + w;
    const size_t outRow = static_cast<size_t>(oy) * static_cast<size_t>(ow);
    for (int ox = 0; ox < ow; ++ox) {
      const int x = 2 * ox;
      const uint32_t cell[4] = {row0[x], row0[x + 1], row1[x], row1[x + 1]};
      if (!rgb) {
        Store(a.out[0], outRow + static_cast<size_t>(ox), (cell[0] + cell[1] + cell[2] + cell[3]) * 0.25);
        continue;
      }
      double sum[3] = {0, 0, 0};
      int n[3] = {0, 0, 0};
      for (int i = 0; i < 4; ++i) {
        if (!coloured) break;
        const int c = a.colours[i >> 1][i & 1];
        sum[c] += cell[i];
        ++n[c];
      }
      for (int c = 0; c < 3; ++c) Store(a.out[c], outRow + static_cast<size_t>(ox), n[c] > 0 ? sum[c] / n[c] : 0.0);
    }
  }
}

// The pixels of the 3 x 3 neighbourhood each colour averages at an interior pixel of one parity,
// as offsets from the centre in neighbourhood order.
struct BilinearParityPlan {
  int n[3];
  ptrdiff_t offsets[3][9];
};

void FillBilinearPlans(const MosaicArgs& a, BilinearParityPlan plans[2][2]) {
  for (int py = 0; py < 2; ++py) {
    for (int px = 0; px < 2; ++px) {
      BilinearParityPlan& plan = plans[py][px];
      plan = {};
      const int centre = a.colours[py][px];
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int c = a.colours[(py + dy) & 1][(px + dx) & 1];
          if (c == kBayerGreen && centre == kBayerGreen && (dx != 0 || dy != 0)) continue;
          plan.offsets[c][plan.n[c]++] = static_cast<ptrdiff_t>(dy) * a.width + dx;
        }
      }
    }
  }
}

void StoreBilinear(const MosaicArgs& a, size_t index, const uint32_t sum[3], const int n[3], bool rgb) {
  double mean[3];
  for (int c = 0; c < 3; ++c) mean[c] = n[c] > 0 ? static_cast<double>(sum[c]) / n[c] : 0.0;
  if (rgb) {
    for (int c = 0; c < 3; ++c) Store(a.out[c], index, mean[c]);
  } else {
    Store(a.out[0], index, (mean[0] + mean[1] + mean[2]) / 3.0);
  }
}

// Bilinear: per colour the mean of the 3 x 3 neighbourhood's pixels of that colour (inside the
// image); green neighbours count only round a non-green centre, a green centre is its own green.
// Kinds without colours give 0 everywhere. Interior pixels take their parity's plan; the border
// checks every neighbour.
void BilinearRows(const CpuSliceTask& task, bool rgb) {
  MosaicArgs a{};
  if (!ReadMosaicArgs(task, a)) return;
  const bool coloured = IsBayerPatternKind(a.kind);
  BilinearParityPlan plans[2][2];
  FillBilinearPlans(a, plans);
  const size_t w = static_cast<size_t>(a.width);
  for (int y = 0; y < a.height; ++y) {
    if (!task.OwnsRow(y)) continue;
    const bool innerRow = coloured && y >= 1 && y + 1 < a.height;
    const int yFrom = y > 0 ? -1 : 0, yTo = y + 1 < a.height ? 1 : 0;
    for (int x = 0; x < a.width; ++x) {
      const size_t index = static_cast<size_t>(y) * w + static_cast<size_t>(x);
      uint32_t sum[3] = {0, 0, 0};
      if (innerRow && x >= 1 && x + 1 < a.width) {
        const BilinearParityPlan& plan = plans[y & 1][x & 1];
        const uint16_t* centre = a.in + index;
        for (int c = 0; c < 3; ++c) {
          for (int k = 0; k < plan.n[c]; ++k) sum[c] += centre[plan.offsets[c][k]];
        }
        StoreBilinear(a, index, sum, plan.n, rgb);
        continue;
      }
      const int xFrom = x > 0 ? -1 : 0, xTo = x + 1 < a.width ? 1 : 0;
      const int centre = a.colours[y & 1][x & 1];
      int n[3] = {0, 0, 0};
      if (coloured) {
        for (int dy = yFrom; dy <= yTo; ++dy) {
          const uint16_t* row = a.in + static_cast<size_t>(y + dy) * w;
          const int* rowColours = a.colours[(y + dy) & 1];
          for (int dx = xFrom; dx <= xTo; ++dx) {
            const int c = rowColours[(x + dx) & 1];
            if (c == kBayerGreen && centre == kBayerGreen && (dx != 0 || dy != 0)) continue;
            sum[c] += row[x + dx];
            ++n[c];
          }
        }
      }
      StoreBilinear(a, index, sum, n, rgb);
    }
  }
}

// An interior pixel of one parity: the colour codes of its 25 neighbourhood positions and, per
// direction, the template positions of each colour in template order.
struct VngParityPlan {
  std::array<int, 25> colours;
  int8_t positions[kVngDirections][3][7];
  int8_t counts[kVngDirections][3];
  // 1 / count where that is exact (counts 1, 2 and 4), so a product gives the quotient bit for bit;
  // 0 where the sum must be divided.
  double exactInverse[kVngDirections][3];
};

void FillVngPlans(const MosaicArgs& a, VngParityPlan plans[2][2]) {
  for (int py = 0; py < 2; ++py) {
    for (int px = 0; px < 2; ++px) {
      VngParityPlan& plan = plans[py][px];
      plan = {};
      for (int r = -2; r <= 2; ++r) {
        for (int c = -2; c <= 2; ++c) {
          plan.colours[static_cast<size_t>((r + 2) * 5 + c + 2)] = a.colours[(py + r) & 1][(px + c) & 1];
        }
      }
      const auto& templates =
          plan.colours[12] == kBayerGreen ? vng_detail::kGreenTemplates : vng_detail::kRedBlueTemplates;
      for (int d = 0; d < kVngDirections; ++d) {
        for (int8_t p : templates[static_cast<size_t>(d)]) {
          if (p < 0) break;
          const int colour = plan.colours[static_cast<size_t>(p)];
          plan.positions[d][colour][plan.counts[d][colour]++] = p;
        }
        for (int colour = 0; colour < 3; ++colour) {
          const int n = plan.counts[d][colour];
          plan.exactInverse[d][colour] = n == 1 || n == 2 || n == 4 ? 1.0 / n : 0.0;
        }
      }
    }
  }
}

// VngDirectionAverages over a parity plan: the same sums, in the same order, without looking up
// colours per position.
void VngPlanAverages(const double v[25], const VngParityPlan& plan, const int directions[], int count, double sums[3],
                     int terms[3]) {
  sums[0] = sums[1] = sums[2] = 0.0;
  terms[0] = terms[1] = terms[2] = 0;
  for (int i = 0; i < count; ++i) {
    const int d = directions[i];
    for (int c = 0; c < 3; ++c) {
      const int n = plan.counts[d][c];
      if (n == 0) continue;
      double total = 0.0;
      for (int k = 0; k < n; ++k) total += v[plan.positions[d][c][k]];
      const double inverse = plan.exactInverse[d][c];
      sums[c] += inverse != 0.0 ? total * inverse : total / n;
      ++terms[c];
    }
  }
}

// The difference of the mean direction averages of colour c and the centre's colour. Each sum is
// divided by the number of directions that held its colour: in the four standard layouts every
// template holds all three colours, so this is the difference of the sums over the count of chosen
// directions; in the column layouts (kinds 5 to 8) some templates lack a colour, and dividing by
// the full count would pull a flat field away from its level.
double VngColourOffset(const double acc[3], const int terms[3], int c, int centre) {
  if (terms[c] == 0 || terms[centre] == 0) return 0.0;
  return acc[c] / terms[c] - acc[centre] / terms[centre];
}

// VNG: the 25 values and colours of one 5 x 5 read, gradients, chosen directions and their
// per-colour averages; the two missing colours are the centre value plus the difference of the
// averages over the count of directions.
void VngRows(const CpuSliceTask& task, bool rgb) {
  MosaicArgs a{};
  if (!ReadMosaicArgs(task, a)) return;
  VngParityPlan plans[2][2];
  FillVngPlans(a, plans);
  const size_t w = static_cast<size_t>(a.width);
  double v[25];
  int edgeColours[25];
  for (int y = 0; y < a.height; ++y) {
    if (!task.OwnsRow(y)) continue;
    const bool innerRow = y >= 2 && y + 2 < a.height;
    const uint16_t* rows[5] = {};
    if (innerRow) {
      for (int r = 0; r < 5; ++r) rows[r] = a.in + static_cast<size_t>(y + r - 2) * w;
    }
    for (int x = 0; x < a.width; ++x) {
      const bool inner = innerRow && x >= 2 && x + 2 < a.width;
      const VngParityPlan& plan = plans[y & 1][x & 1];
      const int* colours = plan.colours.data();
      if (inner) {
        for (int r = 0; r < 5; ++r) {
          const uint16_t* p = rows[r] + x - 2;
          for (int c = 0; c < 5; ++c) v[r * 5 + c] = p[c];
        }
      } else {
        for (int r = 0; r < 5; ++r) {
          const int yy = y + r - 2;
          for (int c = 0; c < 5; ++c) {
            const int xx = x + c - 2;
            const bool inside = yy >= 0 && yy < a.height && xx >= 0 && xx < a.width;
            v[r * 5 + c] = inside ? a.in[static_cast<size_t>(yy) * w + static_cast<size_t>(xx)] : 0.0;
            edgeColours[r * 5 + c] = inside ? a.colours[yy & 1][xx & 1] : kBayerRed;
          }
        }
        colours = edgeColours;
      }
      const int centre = colours[12];
      double gradients[kVngDirections];
      int directions[kVngDirections];
      int count = 0;
      VngGradients(v, centre, gradients);
      VngSelectDirections(gradients, directions, count);
      double acc[3];
      int terms[3];
      if (inner) {
        VngPlanAverages(v, plan, directions, count, acc, terms);
      } else {
        VngDirectionAverages(v, colours, directions, count, acc, terms);
      }
      const double u = v[12];
      double value[3];
      for (int c = 0; c < 3; ++c) value[c] = c == centre ? u : u + VngColourOffset(acc, terms, c, centre);
      const size_t index = static_cast<size_t>(y) * w + static_cast<size_t>(x);
      if (rgb) {
        for (int c = 0; c < 3; ++c) Store(a.out[c], index, value[c]);
      } else {
        Store(a.out[0], index, (value[0] + value[1] + value[2]) / 3.0);
      }
    }
  }
}

const std::array<CpuKernelEntry, 6> kDebayerKernels = {{
    {k_debayer_lum_superpixel, DebayerLumSuperpixelKernel},
    {k_debayer_lum_bilinear, DebayerLumBilinearKernel},
    {k_debayer_lum_vng, DebayerLumVngKernel},
    {k_debayer_rgb_superpixel, DebayerRgbSuperpixelKernel},
    {k_debayer_rgb_bilinear, DebayerRgbBilinearKernel},
    {k_debayer_rgb_vng, DebayerRgbVngKernel},
}};

}  // namespace

void DebayerLumSuperpixelKernel(const CpuSliceTask& task) { SuperpixelRows(task, false); }
void DebayerLumBilinearKernel(const CpuSliceTask& task) { BilinearRows(task, false); }
void DebayerLumVngKernel(const CpuSliceTask& task) { VngRows(task, false); }
void DebayerRgbSuperpixelKernel(const CpuSliceTask& task) { SuperpixelRows(task, true); }
void DebayerRgbBilinearKernel(const CpuSliceTask& task) { BilinearRows(task, true); }
void DebayerRgbVngKernel(const CpuSliceTask& task) { VngRows(task, true); }

std::span<const CpuKernelEntry> DebayerCpuKernels() { return kDebayerKernels; }
