// Pairing, classification and fit of standard magnitude pairs.
#include "transforms/std_mag_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>

#include "core/astro_math.h"
#include "transforms/transform_names.h"

namespace {

// A standard magnitude below this marks a missing one (-99).
constexpr double kMissingMagnitude = -50;

// The partner filter searched from a measurement in each filter and the type
// its pairs get (index into StdPairTypes: R makes R-I, I makes V-I); -1 for SZ,
// which has none.
constexpr int kPartnerFilter[kTransformFilterCount] = {
    kFilterB,  kFilterV,  kFilterR,  kFilterI,  kFilterV,
    kFilterSG, kFilterSR, kFilterSI, kFilterSZ, -1};
constexpr int kPairTypeOfFilter[kTransformFilterCount] = {0, 1, 2, 4, 3,
                                                          5, 6, 7, 8, -1};

// Image groups of one filter keyed by date, each holding its measurements in
// order.
using GroupsByDate = std::map<double, std::vector<const STD_MEASUREMENT *>>;

// The group nearest in date; the earlier one on a tie; null when there is none.
const std::vector<const STD_MEASUREMENT *> *
NearestGroup(const GroupsByDate &groups, double date) {
  if (groups.empty())
    return nullptr;
  // lower_bound gives the first group at or after the date, so the nearest is either that one or
  // the one just before it. With groups at 10 and 14, date 12 takes 10 (2 <= 2) and date 13 takes
  // 14.
  auto after = groups.lower_bound(date);
  if (after == groups.end())
    return &std::prev(after)->second;
  if (after != groups.begin()) {
    const auto before = std::prev(after);
    if (date - before->first <= after->first - date)
      return &before->second;
  }
  return &after->second;
}

STD_MAG_PAIR MakePair(const char *type, const STD_MEASUREMENT &m1,
                      const STD_MEASUREMENT &m2) {
  STD_MAG_PAIR pair;
  // Zeroing leaves the R fields at 0 for pairs that get no R measurement, and starts every flag as
  // false.
  std::memset(&pair, 0, sizeof pair);
  std::snprintf(pair.type, sizeof pair.type, "%s", type);
  pair.stdMag1 = m1.stdMag, pair.stdMag2 = m2.stdMag;
  pair.instMag1 = m1.instMag, pair.instMag2 = m2.instMag;
  pair.errStd1 = m1.errStd, pair.errStd2 = m2.errStd;
  pair.errInst1 = m1.errInst, pair.errInst2 = m2.errInst;
  pair.adu1 = m1.adu, pair.adu2 = m2.adu;
  pair.ra1 = m1.ra, pair.dec1 = m1.dec;
  pair.ra2 = m2.ra, pair.dec2 = m2.dec;
  pair.filter1 = m1.filter, pair.filter2 = m2.filter;
  return pair;
}

} // namespace

// The table is built once and never changed, so pointers into it stay valid; the window keeps some
// in its type list. A quantity's number tells ClassifyStdMagPairs which magnitudes to use and is
// not its menu position: V-I lists I-i (2) before V-v (1).
const std::vector<StdPairType> &StdPairTypes() {
  static const std::vector<StdPairType> types = {
      {"U-B",
       kFilterU,
       kFilterB,
       {{"u-b", 0, "Tub"}, {"U-u", 1, "Tu_ub"}, {"B-b", 2, "Tb_ub"}}},
      {"B-V",
       kFilterB,
       kFilterV,
       {{"b-v", 0, "Tbv"}, {"B-b", 1, "Tb_bv"}, {"V-v", 2, "Tv_bv"}}},
      {"V-R",
       kFilterV,
       kFilterR,
       {{"v-r", 0, "Tvr"}, {"V-v", 1, "Tv_vr"}, {"R-r", 2, "Tr_vr"}}},
      {"V-I",
       kFilterV,
       kFilterI,
       {{"v-i", 0, "Tvi"},
        {"I-i", 2, "Ti_vi"},
        {"V-v", 1, "Tv_vi"},
        {"R-r", 3, "Tr_vi"}}},
      {"R-I",
       kFilterR,
       kFilterI,
       {{"r-i", 0, "Tri"}, {"R-r", 1, "Tr_ri"}, {"I-i", 2, "Ti_ri"}}},
      {"SU-SG",
       kFilterSU,
       kFilterSG,
       {{"su-sg", 0, "Tsusg"},
        {"SU-su", 1, "Tsu_susg"},
        {"SG-sg", 2, "Tsg_susg"}}},
      {"SG-SR",
       kFilterSG,
       kFilterSR,
       {{"sg-sr", 0, "Tsgsr"},
        {"SG-sg", 1, "Tsg_sgsr"},
        {"SR-sr", 2, "Tsr_sgsr"}}},
      {"SR-SI",
       kFilterSR,
       kFilterSI,
       {{"sr-si", 0, "Tsrsi"},
        {"SR-sr", 1, "Tsr_srsi"},
        {"SI-si", 2, "Tsi_srsi"}}},
      {"SI-SZ",
       kFilterSI,
       kFilterSZ,
       {{"si-sz", 0, "Tsisz"},
        {"SI-si", 1, "Tsi_sisz"},
        {"SZ-sz", 2, "Tsz_sisz"}}},
  };
  return types;
}

const StdPairType *FindStdPairType(const std::string &text) {
  for (const auto &type : StdPairTypes())
    if (text == type.text)
      return &type;
  return nullptr;
}

// Both texts are needed because the same quantity has different numbers in different types: V-v is
// 2 in B-V, where V is F2, but 1 in V-R, where V is F1.
int StdPairQuantityNumber(const std::string &type,
                          const std::string &quantity) {
  const StdPairType *found = FindStdPairType(type);
  if (found == nullptr)
    return kNoQuantity;
  for (const auto &q : found->quantities)
    if (quantity == q.text)
      return q.number;
  return kNoQuantity;
}

// Each measurement looks up the group of its partner filter that is nearest in date, however far
// away that is, and gives one pair for every member within the radius. One measurement can
// therefore appear in several pairs: a V star serves B-V as F2, V-R as F1 and V-I as F1.
std::vector<STD_MAG_PAIR>
BuildStdMagPairs(const std::vector<STD_MEASUREMENT> &measurements,
                 double radius) {
  std::vector<const STD_MEASUREMENT *> ordered;
  ordered.reserve(measurements.size());
  for (const auto &m : measurements)
    ordered.push_back(&m);
  // Stable sorting keeps the input order among equal date and filter, which makes the order of the
  // pairs repeatable.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const STD_MEASUREMENT *a, const STD_MEASUREMENT *b) {
                     if (a->date != b->date)
                       return a->date < b->date;
                     return a->filter < b->filter;
                   });
  // Only measurements with exactly the same date value share a group. The groups hold pointers
  // into the caller's vector, which are used only during this call.
  std::map<int, GroupsByDate> groups;
  for (const STD_MEASUREMENT *m : ordered)
    groups[m->filter][m->date].push_back(m);

  std::vector<STD_MAG_PAIR> pairs;
  for (const STD_MEASUREMENT *m : ordered) {
    // The range test must come first, since the filter number indexes the tables.
    if (m->filter < 0 || m->filter >= kTransformFilterCount ||
        kPartnerFilter[m->filter] < 0)
      continue;
    const auto partnerGroups = groups.find(kPartnerFilter[m->filter]);
    if (partnerGroups == groups.end())
      continue;
    const auto *group = NearestGroup(partnerGroups->second, m->date);
    const StdPairType &type = StdPairTypes()[kPairTypeOfFilter[m->filter]];
    for (const STD_MEASUREMENT *n : *group) {
      if (AngularSeparation(m->ra, m->dec, n->ra, n->dec) > radius)
        continue;
      // A measurement in I pairs with its V partner as F1.
      const STD_MEASUREMENT &f1 = m->filter == kFilterI ? *n : *m;
      const STD_MEASUREMENT &f2 = m->filter == kFilterI ? *m : *n;
      // Tested after the swap on both stars: a standard magnitude of -99 on either side drops the
      // pair, as its colour would be meaningless.
      if (f1.stdMag < kMissingMagnitude || f2.stdMag < kMissingMagnitude)
        continue;
      STD_MAG_PAIR pair = MakePair(type.text, f1, f2);
      if (m->filter == kFilterI) {
        const auto rGroups = groups.find(kFilterR);
        const auto *rGroup = rGroups == groups.end()
                                 ? nullptr
                                 : NearestGroup(rGroups->second, m->date);
        const STD_MEASUREMENT *nearest = nullptr;
        double nearestDistance = 0;
        for (const STD_MEASUREMENT *r :
             rGroup ? *rGroup : std::vector<const STD_MEASUREMENT *>{}) {
          const double d = AngularSeparation(f1.ra, f1.dec, r->ra, r->dec);
          if (d <= radius && (nearest == nullptr || d < nearestDistance))
            nearest = r, nearestDistance = d;
        }
        if (nearest != nullptr) {
          pair.stdMagR = nearest->stdMag, pair.instMagR = nearest->instMag;
          pair.errStdR = nearest->errStd, pair.errInstR = nearest->errInst;
        }
      }
      pairs.push_back(pair);
    }
  }
  return pairs;
}

// Recomputes only x, y, yErr and filtered, from the stored magnitudes. The deactivated and deleted
// flags are left alone, so the user's choices survive each change of type, quantity or limits, and
// the function can be called repeatedly on the same pairs.
void ClassifyStdMagPairs(std::vector<STD_MAG_PAIR> &pairs,
                         const SETTINGS_STD_MAG_PAIRS &settings, int filter1,
                         int filter2, int quantity) {
  // A magnitude error is taken as 1 / SNR, so the lowest SNR sets the largest error. Limits of 20
  // and 200 give eMax 0.05 and eMin 0.005, and instrumental errors from 0.005 to 0.05 pass.
  const double eMax = settings.minSNR > 0.01 ? 1.0 / settings.minSNR : 100.0;
  const double eMin = settings.maxSNR > 0.01 ? 1.0 / settings.maxSNR : 100.0;
  for (auto &p : pairs) {
    p.x = p.stdMag1 - p.stdMag2;
    switch (quantity) {
    case 0:
      // Independent errors add in quadrature: 0.03 and 0.04 give 0.05.
      p.y = p.instMag1 - p.instMag2,
      p.yErr = std::hypot(p.errInst1, p.errInst2);
      break;
    case 1:
      p.y = p.stdMag1 - p.instMag1, p.yErr = std::hypot(p.errStd1, p.errInst1);
      break;
    case 2:
      p.y = p.stdMag2 - p.instMag2, p.yErr = std::hypot(p.errStd2, p.errInst2);
      break;
    case 3:
      p.y = p.stdMagR - p.instMagR, p.yErr = std::hypot(p.errStdR, p.errInstR);
      break;
    default:
      p.y = p.yErr = kNoQuantity;
    }
    // Both members must pass, and values equal to a limit are kept. Filters of -1, passed when no
    // type is selected, match no built pair, so everything is filtered out.
    p.filtered = p.errInst1 > eMax || p.errInst2 > eMax || p.errInst1 < eMin ||
                 p.errInst2 < eMin || p.adu1 > settings.maxADU ||
                 p.adu2 > settings.maxADU || p.adu1 < settings.minADU ||
                 p.adu2 < settings.minADU || p.filter1 != filter1 ||
                 p.filter2 != filter2;
  }
}

// Needs x, y, yErr and filtered from a preceding ClassifyStdMagPairs. The first pass gathers the
// sums for the line, the second measures the scatter around it. With no active pair all results
// stay 0.
StdPairFit FitStdMagPairs(const std::vector<STD_MAG_PAIR> &pairs) {
  StdPairFit fit;
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, sErr = 0;
  for (const auto &p : pairs) {
    if (!p.Active())
      continue;
    n += 1, sx += p.x, sy += p.y, sxx += p.x * p.x, sxy += p.x * p.y,
        sErr += p.yErr;
  }
  if (n < 1)
    return fit;
  // The determinant is 0 for a single pair or when all x are equal; the slope is then 0 and the
  // intercept the mean of y. For (0, 1) and (1, 3), d = 2 * 1 - 1 = 1, the slope is 2 * 3 - 1 * 4
  // = 2 and the intercept (4 - 2) / 2 = 1.
  const double d = n * sxx - sx * sx;
  fit.slope = d != 0 ? (n * sxy - sx * sy) / d : 0.0;
  fit.intercept = (sy - fit.slope * sx) / n;
  fit.meanErr = sErr / n;
  const double mean = sy / n;
  double ssRes = 0, ssReg = 0;
  for (const auto &p : pairs) {
    if (!p.Active())
      continue;
    const double f = fit.slope * p.x + fit.intercept;
    ssRes += (p.y - f) * (p.y - f), ssReg += (f - mean) * (f - mean);
  }
  // For a least-squares line the two sums add up to the total variation, so this is the usual R2.
  // When y does not vary both are 0, and the test avoids 0 / 0.
  fit.rSquared = ssRes + ssReg > 0 ? ssReg / (ssRes + ssReg) : 0.0;
  return fit;
}

double StdPairCoefficient(int quantity, double slope) {
  if (quantity != 0)
    return slope;
  // The line gives instrumental colour per standard colour, while the coefficient is the reverse:
  // a slope of 0.8 gives 1.25. The threshold keeps a nearly flat line from producing a huge value.
  return std::fabs(slope) > 0.001 ? 1.0 / slope : 0.0;
}
