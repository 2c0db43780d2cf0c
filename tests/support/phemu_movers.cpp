/*
 * Builds frame i from the movers' positions at that index and writes it as a solved frame, with
 * the start time and exposure taken from the same struct.
 */
#include "support/phemu_movers.h"

#include "support/solved_frame.h"
#include "support/star_field.h"

namespace testsupport {

std::vector<uint16_t> PhemuMovers::Frame(int i) const {
  StarFieldOptions options;
  options.width = width;
  options.height = height;
  options.sky = sky;
  // A sky of 0 turns the noise off too.
  options.noise = sky > 0 ? 5 : 0;
  // The seed depends only on the index: frame 3 gets 10 on every call.
  options.seed = 7 + static_cast<uint32_t>(i);
  const std::vector<SyntheticStar> stars = {{TargetX(i), kTargetY, kTargetFlux, 1.6},
                                            {ReferenceX(i), kReferenceY, kReferenceFlux, 1.6},
                                            {15.5, 85.5, 40000, 1.6},
                                            {width - 9.5, 12.5, 30000, 1.6}};
  return RenderStarField(options, stars);
}

void PhemuMovers::WriteFrame(const std::filesystem::path& path, int i) const {
  SolvedFrame frame;
  frame.width = width;
  frame.height = height;
  frame.start = Time(i);
  frame.exposure = exposure;
  frame.pixels = Frame(i);
  WriteSolvedFrame(path, frame);
}

}  // namespace testsupport
