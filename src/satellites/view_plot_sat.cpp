// CViewPlotSat: model, projections, time, background, overlay and interaction of the satellite plot.
#include "satellites/view_plot_sat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/angle_math.h"
#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/sexagesimal.h"
#include "core/time_utils.h"
#include "satellites/fill_satellite_comparison.h"
#include "satellites/world_map_image.h"
#include "ui/cdc_text.h"
#include "ui/draw_context.h"
#include "ui/interpolate_palette_color.h"
#include "ui/res_image.h"
#include "ui/surface_color_key.h"

namespace {
// Draws satellite tracks over a world map, a sky chart or a view of the Earth from space.
// AddSatellitePoint builds the tracks, Render fills an RGBA buffer with the background and heat
// map, and Draw adds the overlay through cairo. Positions pass from GetPlotCoordinates through a
// projection to map pixels, then through the host's pan and zoom to view pixels. DrawTrack stores
// each segment's view position in its point, and icon placement, hovering and GotoSelection read
// it back, so they depend on an earlier draw. SetTime supplies the Sun, the night outline and the
// sidereal angle that turns the coastlines.
constexpr int kDefaultMapSide = 4096;
constexpr int kPenSolid = 100;
// Tracks take these by index modulo 5, so the sixth satellite has the first one's colour again.
constexpr uint32_t kTrackColours[5] = {0xFF48F4E1, 0xFF4DED34, 0xFFE0E0E0, 0xFFFF8000, 0xFFFF85BE};
constexpr uint32_t kEquatorColour = 0xFFFF00FF;
constexpr uint32_t kCentreColour = 0xFF0000FF;
constexpr uint32_t kGridColour = 0xFFE0E0E0;
constexpr uint32_t kHoverColour = 0xFFFF00FF;
constexpr uint32_t kSelectedColour = 0xFF0000FF;
constexpr uint32_t kShadowColour = 0xFF606060;
constexpr uint32_t kOutlineColour = 0xFFA2A200;
constexpr uint32_t kDiscColour = 0xFFFF0000;
// One heat-map layer holds a cell per degree: 180 rows of 360 columns, stored row after row.
constexpr int kGridLayerCells = 180 * 360;

// Integer division drops the fraction towards zero, also for negative values: -3 gives -1.
int Half(int n) { return n / 2; }

// Returns null when the picture is missing or cannot be keyed; DrawIcon then skips the icon. The
// size is read before the surface is moved into the icon.
std::unique_ptr<PLOT_SAT_ICON> LoadPlotIcon(const char* name) {
  std::unique_ptr<ImageSurface> picture = LoadImageResource(name);
  if (!picture) return nullptr;
  std::unique_ptr<ImageSurface> keyed = ColorToAlpha(*picture);
  if (!keyed) return nullptr;
  auto icon = std::make_unique<PLOT_SAT_ICON>();
  icon->width = keyed->Width();
  icon->height = keyed->Height();
  icon->image = std::move(keyed);
  return icon;
}

// The heat-map layers (first, second) of a plot kind; false for kinds without a heat map.
bool HeatLayers(int kind, int* first, int* second) {
  // The second layer lies three after the first in each case. RenderMapPixels adds it to the first
  // when the shadow option is on.
  switch (kind) {
    case PLOT_KIND_WORLD_MAP: *first = 2, *second = 5; return true;
    case PLOT_KIND_RA_DEC: *first = 0, *second = 3; return true;
    case PLOT_KIND_ALT_AZ: *first = 1, *second = 4; return true;
    default: return false;
  }
}

// The buffer's byte order is red, green, blue, alpha, with alpha fully opaque.
void PutPixel(uint8_t* p, uint8_t r, uint8_t g, uint8_t b) {
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = 0xFF;
}
}  // namespace

// Loads whatever the overlay needs before the first draw. A failed coastline load shows its
// message, but construction goes on.
CViewPlotSat::CViewPlotSat() {
  m_buffer.assign(static_cast<size_t>(m_bufferW) * m_bufferH * 4, 0);
  LoadIcons();
  LoadEarthPolygons();
  CreateDrawingObjects();
}

CViewPlotSat::~CViewPlotSat() = default;

void CViewPlotSat::Invalidate() {
  if (m_redraw) m_redraw();
}

// ---- model

void CViewPlotSat::AddSatellitePoint(bool newObject, bool inShadow, bool isCurrent, const char* name,
                                     double x, double y, double z, double latitude, double longitude,
                                     double ra, double dec, double motionRate, double positionAngle,
                                     double altitude, double azimuth, double time) {
  // A point joins the satellite added last, so a track must be fed completely before the next one
  // starts. Points should come in time order, because the track's span is taken from its first and
  // last point.
  if (newObject) {
    auto satellite = std::make_unique<PLOT_SAT_OBJECT>();
    std::snprintf(satellite->name, sizeof(satellite->name), "%s", name ? name : "");
    satellite->referenceTime = time;
    m_satellites.push_back(std::move(satellite));
  }
  // A first point that does not open a new object has nowhere to go and is dropped.
  if (m_satellites.empty()) return;
  PLOT_SAT_OBJECT* satellite = m_satellites.back().get();
  auto point = std::make_unique<PLOT_SAT_POINT>();
  // The raw back pointer stays valid while the list grows, because the vector moves the owning
  // pointers and not the objects themselves.
  point->owner = satellite;
  point->time = time;
  point->latitude = latitude;
  point->longitude = longitude;
  point->ra = ra;
  point->dec = dec;
  point->motionRate = motionRate;
  point->positionAngle = positionAngle;
  point->altitude = altitude;
  point->azimuth = azimuth;
  point->x = x;
  point->y = y;
  point->z = z;
  point->current = isCurrent;
  point->inShadow = inShadow;
  satellite->points.push_back(std::move(point));
  // The reference time starts as the first point's time and moves to the point marked current;
  // SetCurrentPoint measures its offsets from it.
  if (isCurrent) satellite->referenceTime = time;
}

void CViewPlotSat::ClearSatellites() { m_satellites.clear(); }

void CViewPlotSat::Clear() {
  ClearSatellites();
  m_heatmap.clear();
}

// The comparison needs exactly two satellites; with any other number it is closed.
void CViewPlotSat::CompareSatellites() {
  if (m_satellites.size() == 2) {
    if (m_host) FillSatelliteComparison(*m_host, *m_satellites[0], *m_satellites[1]);
  } else if (m_host) {
    m_host->CloseSatelliteComparison();
  }
}

// ---- projections

int CViewPlotSat::MapWidth() const { return m_mapLoaded ? m_map.width : kDefaultMapSide; }
// Before an image is loaded both sides count as 4096, so the projections and the divisions by map
// size work without one.
int CViewPlotSat::MapHeight() const { return m_mapLoaded ? m_map.height : kDefaultMapSide; }

// On a map 4096 pixels square, latitude 45 and longitude 90 give X = 270 / 360 * 4096 = 3072 and Y
// = 1024. Longitude 180 wraps to the left edge. Longitudes must not be below -180, as fmod would
// then return a negative X.
void CViewPlotSat::ProjectLatLon(double latitude, double longitude, double* X, double* Y) const {
  *X = std::fmod(longitude + 180.0, 360.0) / 360.0 * MapWidth();
  *Y = (90.0 - latitude) / 180.0 * MapHeight();
}

// Right ascension is in degrees and starts at the left edge. Adding 720 keeps the argument of fmod
// positive for angles down to -720.
void CViewPlotSat::ProjectRADec(double ra, double dec, double* X, double* Y) const {
  *X = std::fmod(ra + 720.0, 360.0) / 360.0 * MapWidth();
  *Y = (90.0 - dec) / 180.0 * MapHeight();
}

// Azimuth 180 lies at the left edge and 0 in the middle: 0 + 720 - 180 = 540, which leaves 180 of
// 360. ViewToAltAz and HeatColumn rely on the same shift.
void CViewPlotSat::ProjectHorizontal(double vertical, double horizontal, double* X, double* Y) const {
  *X = std::fmod(horizontal + 720.0 - 180.0, 360.0) / 360.0 * MapWidth();
  *Y = (90.0 - vertical) / 180.0 * MapHeight();
}

void CViewPlotSat::Project(int kind, double first, double second, double* X, double* Y) const {
  switch (kind) {
    case PLOT_KIND_WORLD_MAP: ProjectLatLon(first, second, X, Y); break;
    case PLOT_KIND_RA_DEC: ProjectRADec(first, second, X, Y); break;
    case PLOT_KIND_TOP_VIEW:
    case PLOT_KIND_SIDE_VIEW: ProjectSpace(first, second, X, Y); break;
    default: ProjectHorizontal(first, second, X, Y); break;
  }
}

// The space views pass thousands of kilometres where the sky chart passes degrees. The Earth's
// radius of 6.371 becomes about 72 pixels on a map 4096 wide, and a horizontal distance beyond 180
// wraps round to the other side.
void CViewPlotSat::ProjectSpace(double vertical, double horizontal, double* X, double* Y) const {
  // One scale on both axes, the horizontal one, about the map's middle row: the Earth stays round
  // on a map of any shape (on one twice as wide as high this is the horizontal projection).
  ProjectHorizontal(vertical, horizontal, X, Y);
  *Y = MapHeight() / 2.0 - vertical / 360.0 * MapWidth();
}

// The flat kinds return their two angles with a depth of -1, which DrawTrack never treats as
// hidden. The space kinds turn the position about the z axis, then tilt it, and return thousands
// of kilometres; a depth of 0 or more is the half behind the Earth's centre.
PlotCoordinates CViewPlotSat::GetPlotCoordinates(int kind, const PLOT_SAT_POINT& p) const {
  switch (kind) {
    case PLOT_KIND_WORLD_MAP: return {p.latitude, p.longitude, -1};
    case PLOT_KIND_RA_DEC: return {p.ra, p.dec, -1};
    case PLOT_KIND_ALT_AZ: return {p.altitude, p.azimuth, -1};
    case PLOT_KIND_TOP_VIEW:
    case PLOT_KIND_SIDE_VIEW: {
      const double rho = m_rotation * kDegToRad, tau = m_tilt * kDegToRad;
      const double u = p.x * std::cos(rho) - p.y * std::sin(rho);
      return {(u * std::cos(tau) + p.z * std::sin(tau)) / 1000.0,
              (p.x * std::sin(rho) + p.y * std::cos(rho)) / 1000.0,
              (p.z * std::cos(tau) - u * std::sin(tau)) / 1000.0};
    }
    default: return {};
  }
}

// Zoom 32 shows one map pixel per view pixel and 64 shows two. Without a host the scale is 1.
double CViewPlotSat::Scale() const {
  const int zoom = m_host ? m_host->GetZoom() : 32;
  return zoom / 32.0;
}

// The host's centre is the map pixel shown in the middle of the view. In a view 800 wide at scale
// 2 and centred on 2048, map X 2148 lands on (100 + 200) * 2 = 600.
void CViewPlotSat::MapToView(double X, double Y, int* vx, int* vy) const {
  int panX = 0, panY = 0;
  if (m_host) m_host->GetCentre(&panX, &panY);
  const double s = Scale();
  const int hw = Half(m_viewW), hh = Half(m_viewH);
  *vx = static_cast<int>(std::trunc((X - panX + hw / s) * s + 0.5));
  *vy = static_cast<int>(std::trunc((Y - panY + hh / s) * s + 0.5));
}

// The inverse of MapToView up to rounding: view x 600 in the same example gives 2048 + 300 - 200 =
// 2148. The two must change together, or the cursor reading drifts from the drawing.
void CViewPlotSat::ViewToMap(int vx, int vy, int* X, int* Y) const {
  int panX = 0, panY = 0;
  if (m_host) m_host->GetCentre(&panX, &panY);
  const double s = Scale();
  const int hw = Half(m_viewW), hh = Half(m_viewH);
  *X = static_cast<int>(std::trunc(panX + vx / s - hw / s + 0.5));
  *Y = static_cast<int>(std::trunc(panY + vy / s - hh / s + 0.5));
}

// With rotation 0 and tilt 180 the viewer is on the positive z axis: y points right, x points
// down, and points with positive z are in front.
void CViewPlotSat::SetTopView() {
  m_rotation = 0;
  m_tilt = 180;
}

// With a tilt of 90 the viewer is on the positive x axis, with y to the right and z upward.
void CViewPlotSat::SetSideView() {
  m_rotation = 0;
  m_tilt = 90;
}

// ---- sizes

void CViewPlotSat::GetViewSize(int* w, int* h) const {
  *w = m_viewW;
  *h = m_viewH;
}

// Changes the view alone. The buffer has its own size, and Render draws nothing while the view
// needs more bytes than it holds.
void CViewPlotSat::SetViewSize(int w, int h) {
  m_viewW = w;
  m_viewH = h;
}

void CViewPlotSat::GetBufferSize(int* w, int* h) const {
  *w = m_bufferW;
  *h = m_bufferH;
}

// Negative sizes become 0 before the conversion to size_t, which would turn them into huge
// allocations. The old picture is lost.
void CViewPlotSat::SetBufferSize(int w, int h) {
  m_bufferW = std::max(w, 0);
  m_bufferH = std::max(h, 0);
  m_buffer.assign(static_cast<size_t>(m_bufferW) * m_bufferH * 4, 0);
}

// Rows are packed at the view's width, not the buffer's, so readers must step by the width
// returned here. The pointer holds until the buffer is resized.
const uint8_t* CViewPlotSat::GetPixels(int* vw, int* vh) const {
  *vw = m_viewW;
  *vh = m_viewH;
  return m_buffer.data();
}

// ---- time, Sun and animation

void CViewPlotSat::SetTime(double t) {
  // One call yields the subsolar point and both outlines, so the Sun icon and the night area
  // always belong to the same moment.
  const auto [latitude, longitude] = ComputeSunAndNight(t, m_terminator, m_night);
  m_subSolarLat = latitude;
  m_subSolarLon = longitude;
  double jd = 0;
  UnixTimeToJD(&jd, t);
  ComputeGMST(&m_sidereal, jd);
  m_timeSet = true;
}

// Makes the first point at or after the target time current. With points at 0, 60 and 120 s and a
// target of 70, the point at 120 is chosen, its offset is 50 and the reported fraction is 2/3.
void CViewPlotSat::SetCurrentPoint(PLOT_SAT_OBJECT* satellite, bool updateSun, bool report,
                                   double offset) {
  if (!m_host || !satellite || satellite->points.empty()) return;
  const double target = satellite->referenceTime + offset;
  const size_t n = satellite->points.size();
  PLOT_SAT_POINT* candidate = nullptr;
  double best = 1e12, fraction = 0;
  for (size_t i = 0; i < n; ++i) {
    PLOT_SAT_POINT& point = *satellite->points[i];
    // All flags are cleared during the search, so a track with no point within the hour after the
    // target has no current point and shows no icon.
    point.current = false;
    const double d = point.time - target;
    if (d >= 0 && d < best) {
      candidate = &point;
      best = d;
      fraction = static_cast<double>(i) / static_cast<double>(n);
    }
  }
  if (!candidate || best > 3600.0) return;
  candidate->current = true;
  // Remembers how many seconds the point lies beyond the target; IconOffset uses this to slide the
  // icon back along the segment.
  candidate->offset = candidate->time - target;
  if (updateSun) SetTime(candidate->time);
  if (report) m_host->ShowTimeFraction(fraction);
}

// In now mode each satellite's reference time becomes the present second and the offset is
// ignored; otherwise the offset counts from each satellite's own reference time. The first
// satellite alone reports its position to the host.
void CViewPlotSat::Animate(bool nowMode, double offset) {
  const double now = m_host ? std::floor(m_host->GetPresentTime()) : 0;
  bool first = true;
  for (auto& satellite : m_satellites) {
    double used = offset;
    if (nowMode) {
      satellite->referenceTime = now;
      used = 0;
    }
    SetCurrentPoint(satellite.get(), true, first, used);
    first = false;
  }
}

// Returns null with a span of 0 when no track covers any time, for example when each has a single
// point. Equal spans keep the earlier satellite.
PLOT_SAT_OBJECT* CViewPlotSat::FindLongestTrack(double* span) const {
  PLOT_SAT_OBJECT* longest = nullptr;
  double best = 0;
  for (const auto& satellite : m_satellites) {
    const double s = satellite->points.empty()
                         ? 0
                         : satellite->points.back()->time - satellite->points.front()->time;
    if (s > best) {
      best = s;
      longest = satellite.get();
    }
  }
  if (span) *span = best;
  return longest;
}

// Gives all satellites the same reference time, while at most the selected one reports its
// fraction to the host.
void CViewPlotSat::SetReferenceTime(PLOT_SAT_OBJECT* selected, bool report, double t) {
  for (auto& satellite : m_satellites) {
    satellite->referenceTime = t;
    SetCurrentPoint(satellite.get(), true, report && satellite.get() == selected, 0);
  }
}

void CViewPlotSat::JumpToTime(double t) {
  if (PLOT_SAT_OBJECT* longest = FindLongestTrack(nullptr)) SetReferenceTime(longest, true, t);
}

// A fraction of 0.25 on a track from 1000 to 4600 s moves all satellites to 1900. The fraction is
// not reported back to the host.
void CViewPlotSat::SeekFraction(double f) {
  double span = 0;
  if (PLOT_SAT_OBJECT* longest = FindLongestTrack(&span))
    SetReferenceTime(longest, false, longest->points.front()->time + f * span);
}

// ---- background

bool CViewPlotSat::LoadWorldMap() {
  // The image is decoded into a local bitmap, so a failed load leaves the map in use untouched.
  const std::string path = m_host ? m_host->GetWorldMapPath() : std::string();
  RgbaBitmap bitmap;
  // An undecodable file is refused like a missing one: an empty bitmap would make the map 0 x 0.
  if (path.empty() || !DecodeWorldMapTiff(path, bitmap)) {
    MessageBox("Error", "Failed to load World Map image file.", MessageBoxStyle::kCritical);
    return false;
  }
  return SetWorldMapBitmap(std::move(bitmap));
}

bool CViewPlotSat::SetWorldMapBitmap(RgbaBitmap bitmap) {
  if (bitmap.width < 1 || bitmap.height < 1) return false;
  m_map = std::move(bitmap);
  m_mapLoaded = true;
  // Forced, because the host may already have the former size; it must follow the move, as the
  // size is read from the new bitmap.
  InitMapExtent(true);
  return true;
}

// Tells the host the map size once unless forced. Without a host the flag stays unset, so a later
// Render tries again.
void CViewPlotSat::InitMapExtent(bool force) {
  if (!m_host || (!force && m_mapSizeGiven)) return;
  m_mapSizeGiven = true;
  m_host->SetMapSize(MapWidth(), MapHeight());
}

void CViewPlotSat::Render() {
  InitMapExtent(false);
  if (m_viewW < 1 || m_viewH < 1) return;
  // The comparison is in bytes and widened to size_t before multiplying, so large views cannot
  // overflow int. A refused render leaves the former pixels.
  if (static_cast<size_t>(m_viewW) * m_viewH * 4 > m_buffer.size()) return;
  RenderBackground(m_buffer.data(), m_viewW, m_viewH);
}

void CViewPlotSat::RenderBackground(uint8_t* buffer, int vw, int vh) {
  if (!m_host || !m_host->HasPlotControl()) return;
  // Without a map image the background is black for every plot kind, the sky charts included, and
  // no heat map is drawn.
  if (!m_mapLoaded) {
    for (size_t k = 0, n = static_cast<size_t>(vw) * vh; k < n; ++k) PutPixel(buffer + k * 4, 0, 0, 0);
    return;
  }
  RenderMapPixels(buffer, vw, vh, m_host->GetPlotKind());
}

void CViewPlotSat::RenderMapPixels(uint8_t* buffer, int vw, int vh, int kind) {
  const int W = MapWidth(), H = MapHeight();
  const double s = Scale();
  int panX = 0, panY = 0;
  m_host->GetCentre(&panX, &panY);
  // The map column under the view's left edge. For a map 4096 wide, a view of 800 at scale 2 and a
  // centre of 2048 it is 1848 - 2048 + 2048 = 1848, the column MapToView sends to view x 0.
  const int x0 = Half(static_cast<int>(std::trunc(W - vw / s))) - Half(W) + panX;
  const int y0 = Half(static_cast<int>(std::trunc(H - vh / s))) - Half(H) + panY;
  int minCount = 1, maxCount = 10;
  m_host->GetHeatmapCountRange(&minCount, &maxCount);
  const bool addSecond = m_host->GetOptions().shadow;
  const bool sky = kind >= PLOT_KIND_ALT_AZ && kind <= PLOT_KIND_SIDE_VIEW;
  // Per column: the map column (-1 outside the map) and the heat-map cell column, once a render.
  std::vector<int> columns(vw), heatColumns(vw);
  for (int j = 0; j < vw; ++j) {
    const double xf = j / s + x0;
    const int xi = static_cast<int>(std::trunc(xf));
    // The test on xf itself is needed because truncation turns -0.5 into column 0, which would
    // smear the map's edge outward.
    columns[j] = (xf < 0 || xi < 0 || xi >= W) ? -1 : xi;
    heatColumns[j] = columns[j] < 0 ? 0 : HeatColumn(kind, columns[j]);
  }
  int first = 0, second = 0;
  // Without layers for the kind each cell counts as 0, which still gets painted if the host's
  // minimum count is 0 or less.
  const bool heat = !m_heatmap.empty() && HeatLayers(kind, &first, &second);
  const bool heatZero = !m_heatmap.empty() && !heat;  // space views: every value is 0
  // The ramp colour of each count below maxCount; counts at or above it share the last entry.
  const int rampSize = std::max(maxCount, 0) + 1;
  std::vector<uint32_t> ramp(static_cast<size_t>(rampSize));
  if (!m_heatmap.empty())
    for (int v = 0; v < rampSize; ++v)
      ramp[v] = InterpolatePaletteColor(m_palette, 7, static_cast<float>(v), 0.0f, static_cast<float>(maxCount));
  for (int i = 0; i < vh; ++i) {
    const double yf = i / s + y0;
    const int yi = static_cast<int>(std::trunc(yf));
    const bool rowInside = yf >= 0 && yi >= 0 && yi < H;
    const bool above = yi < Half(H);
    uint8_t* row = buffer + static_cast<size_t>(i) * vw * 4;
    const uint16_t* firstLayer = nullptr;
    const uint16_t* secondLayer = nullptr;
    if (heat && rowInside) {
      // The pointers are set up once per row, so the inner loop needs just the column. Layer 5 at
      // row 90 starts at cell 5 * 64800 + 90 * 360 = 356400.
      const size_t rowStart = static_cast<size_t>(HeatRow(yi)) * 360;
      firstLayer = m_heatmap.data() + first * kGridLayerCells + rowStart;
      secondLayer = m_heatmap.data() + second * kGridLayerCells + rowStart;
    }
    for (int j = 0; j < vw; ++j) {
      uint8_t* p = row + static_cast<size_t>(j) * 4;
      const int xi = columns[j];
      if (!rowInside || xi < 0) {
        PutPixel(p, 0, 0, 0);
        continue;
      }
      if (kind == PLOT_KIND_WORLD_MAP) {
        const uint8_t* m = m_map.Pixel(xi, yi);
        PutPixel(p, m[0], m[1], m[2]);
      } else if (kind == PLOT_KIND_RA_DEC) {
        PutPixel(p, 0x40, 0x40, 0x40);
      } else if (sky) {
        // The map's middle row is altitude 0, so the two colours meet at the horizon.
        if (above)
          PutPixel(p, 0x00, 0x53, 0x77);
        else
          PutPixel(p, 0x0B, 0x95, 0x5A);
      } else {
        PutPixel(p, 0xFF, 0x00, 0xFF);
      }
      if (!firstLayer && !heatZero) continue;
      int value = 0;
      if (firstLayer) {
        value = firstLayer[heatColumns[j]];
        if (addSecond) value += secondLayer[heatColumns[j]];
      }
      // Cells below the minimum keep the background colour already written.
      if (value < minCount) continue;
      const uint32_t colour = ramp[std::min(value, rampSize - 1)];
      // The palette colour carries red in its lowest byte.
      PutPixel(p, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }
  }
}

// Rows grow northward: y 0 is latitude 90 and gives row 179, the last one. On a map 4096 high, y
// 1024 is latitude 45 and gives row 135.
int CViewPlotSat::HeatRow(int y) const {
  const double v = -(y / static_cast<double>(MapHeight()) * 180.0 - 90.0);
  const int vr = static_cast<int>(std::trunc(v + 0.5));
  return vr < -90 ? 0 : 90 + std::min(vr, 89);
}

// Must match the projection of the same kind. In the altitude chart column x 0 stands for azimuth
// 180, so the 180 degrees are taken off and negative results wrapped. The clamp keeps an angle
// that rounds up to 360 in the last cell.
int CViewPlotSat::HeatColumn(int kind, int x) const {
  double h = x / static_cast<double>(MapWidth()) * 360.0;
  if (kind == PLOT_KIND_WORLD_MAP) return std::clamp(static_cast<int>(std::trunc(h - 180.0 + 0.5)), -180, 179) + 180;
  if (kind == PLOT_KIND_ALT_AZ) {
    h -= 180.0;
    if (h < 0) h += 360.0;
  }
  return std::clamp(static_cast<int>(std::trunc(h + 0.5)), 0, 359);
}

// Copies a fixed number of bytes, so the grid must hold at least kHeatmapBytes, as 16-bit counts
// in the machine's byte order. Null leaves the former heat map in place.
void CViewPlotSat::SetHeatmap(const uint8_t* grid) {
  if (!grid) return;
  m_heatmap.resize(kHeatmapBytes / 2);
  std::memcpy(m_heatmap.data(), grid, kHeatmapBytes);
}

// ---- overlay

void CViewPlotSat::LoadIcons() {
  m_iconSat = LoadPlotIcon("artsat_artsat1");
  m_iconHome = LoadPlotIcon("artsat_home1");
  m_iconSun = LoadPlotIcon("artsat_sol");
}

void CViewPlotSat::CreateDrawingObjects() {
  m_plotFont.Create("Menlo", 12, 0);
  m_statusBrush.CreateSolid(0xFF000080);
  m_textBrush.CreateSolid(0xFFFFFFFF);
  m_statusPen.Create(kPenSolid, 0xFF000000, 1);
}

bool CViewPlotSat::LoadEarthPolygons() {
  std::string path;
  GetResourcePath("000_misc", path);
  path += "/earth_polygons.xyz";
  if (!ReadEarthPolygons(path, m_earth)) {
    MessageBox("Error", "Could not open 'earth_polygons.xyz' for reading.", MessageBoxStyle::kCritical);
    return false;
  }
  return true;
}

// Measures to the last map pixel, so width and height are one pixel short of the full map.
// LineToPlotPoint uses them to recognise a wrap.
void CViewPlotSat::GetMapRectInView(int* left, int* top, int* right, int* bottom, int* width,
                                    int* height) const {
  MapToView(0, 0, left, top);
  MapToView(MapWidth() - 1, MapHeight() - 1, right, bottom);
  *width = *right - *left;
  *height = *bottom - *top;
}

// The offsets are in view pixels and are added after the zoom, so they do not scale with it.
void CViewPlotSat::PlotToView(int kind, double first, double second, double dx, double dy, int* vx,
                              int* vy) const {
  double X = 0, Y = 0;
  Project(kind, first, second, &X, &Y);
  int v = 0, w = 0;
  MapToView(X, Y, &v, &w);
  *vx = static_cast<int>(std::trunc(v + dx));
  *vy = static_cast<int>(std::trunc(w + dy));
}

// Adds a line to the path, or just moves when there is no previous point or the step is half the
// map or more. At scale 1 on a map 4096 wide, going from longitude 179 to -179 jumps about 4073
// pixels, so the line breaks at the edge instead of crossing the map.
void CViewPlotSat::LineToPlotPoint(cairo_t* cr, int kind, double first, double second, double dx,
                                   double dy, int* prevX, int* prevY, int* midX, int* midY) {
  int left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
  GetMapRectInView(&left, &top, &right, &bottom, &width, &height);
  int vx = 0, vy = 0;
  PlotToView(kind, first, second, dx, dy, &vx, &vy);
  if (std::abs(vx - *prevX) < Half(width) && std::abs(vy - *prevY) < Half(height) &&
      !(*prevX == -1 && *prevY == -1)) {
    // Besides the position, the midpoint tells the caller what happened: -1, -1 stands for a move
    // without a line.
    m_dc.LineToCG(cr, vx, vy);
    *midX = static_cast<int>(std::trunc((*prevX + vx) * 0.5));
    *midY = static_cast<int>(std::trunc((*prevY + vy) * 0.5));
  } else {
    m_dc.MoveToCG(cr, vx, vy);
    *midX = -1;
    *midY = -1;
  }
  *prevX = vx;
  *prevY = vy;
}

// Adds the overlay to the current drawing context; the background comes from Render. The status
// box goes last so that nothing covers it.
void CViewPlotSat::Draw() {
  if (!m_host || !m_host->HasPlotControl()) return;
  const PlotSatOptions options = m_host->GetOptions();
  const int kind = m_host->GetPlotKind();
  switch (kind) {
    case PLOT_KIND_WORLD_MAP: DrawWorldMap(options); break;
    case PLOT_KIND_RA_DEC:
    case PLOT_KIND_ALT_AZ:
    case PLOT_KIND_TOP_VIEW:
    case PLOT_KIND_SIDE_VIEW: DrawSkyPlot(options, kind); break;
    default: break;
  }
  const std::string status = m_host->GetStatusText();
  if (!status.empty()) DrawStatusBox(status);
}

// The night area goes over the equator and centre mark but under the home icon and the tracks.
void CViewPlotSat::DrawWorldMap(const PlotSatOptions& options) {
  DrawEquator();
  DrawCentreMark();
  if (options.terminator) DrawNightAndSun();
  if (options.home) DrawHome();
  DrawSatellites(options, PLOT_KIND_WORLD_MAP);
}

void CViewPlotSat::DrawSkyPlot(const PlotSatOptions& options, int kind) {
  DrawGridVertical();
  DrawGridHorizontal();
  // The side view differs from the top view only by its tilt.
  DrawSatellites(options, kind == PLOT_KIND_SIDE_VIEW ? PLOT_KIND_TOP_VIEW : kind);
}

// Order matters twice. DrawEarth sets the disc against which DrawTrack hides points, and the
// tracks store the segments that the icons and sub-satellite lines shift along. Icons follow in
// their own loop so that no later track covers them.
void CViewPlotSat::DrawSatellites(const PlotSatOptions& options, int kind) {
  if (kind == PLOT_KIND_TOP_VIEW) DrawEarth();
  for (size_t i = 0; i < m_satellites.size(); ++i) {
    DrawTrack(options, kind, static_cast<int>(i), *m_satellites[i]);
    if (options.subSatellite) DrawSubSatelliteLine(kind, static_cast<int>(i), *m_satellites[i]);
  }
  for (const auto& satellite : m_satellites) DrawSatelliteIcons(options, kind, *satellite);
}

void CViewPlotSat::DrawTrack(const PlotSatOptions& options, int kind, int index,
                             PLOT_SAT_OBJECT& satellite) {
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  enum PenUse { kNone, kHover, kSelected, kShadow, kTrack };
  CPen pens[5];
  pens[kHover].Create(kPenSolid, kHoverColour, 4);
  pens[kSelected].Create(kPenSolid, kSelectedColour, 4);
  pens[kShadow].Create(kPenSolid, kShadowColour, 2);
  pens[kTrack].Create(kPenSolid, kTrackColours[index % 5], 2);
  int prevX = -1, prevY = -1;
  double previousTime = -1;
  PenUse inUse = kNone;
  CPen* earlier = nullptr;
  cairo_new_path(cr);
  for (auto& pointPtr : satellite.points) {
    PLOT_SAT_POINT& point = *pointPtr;
    const PlotCoordinates c = GetPlotCoordinates(kind, point);
    // A point on the far side and within the disc is skipped. Resetting the previous position
    // keeps the next visible point from being joined across the Earth.
    if (kind >= PLOT_KIND_TOP_VIEW && c.depth >= 0 && m_discRadius > 0 &&
        IsBehindEarth(c.first, c.second)) {
      prevX = prevY = -1;
      continue;
    }
    // Selection wins over hovering, hovering over shadow, and shadow over the satellite's own
    // colour.
    const PenUse chosen = point.selected                        ? kSelected
                          : point.hovered                       ? kHover
                          : (options.shadow && point.inShadow)  ? kShadow
                                                                : kTrack;
    const bool firstDrawn = inUse == kNone;
    if (firstDrawn) {
      earlier = m_dc.SelectPen(&pens[kTrack]);
      inUse = kTrack;
    }
    if (chosen != inUse) {
      // A stroke paints the whole path with one pen, so the part collected so far must be drawn
      // before the pen changes. The path then resumes at the previous point to leave no gap.
      m_dc.StrokeCGPath(cr);
      // The returned copy holds the pen being replaced, not the one to restore at the end.
      std::unique_ptr<CPen> replaced(m_dc.SelectPen(&pens[chosen]));
      inUse = chosen;
      if (!firstDrawn) m_dc.MoveToCG(cr, prevX, prevY);
    }
    const int beforeX = prevX, beforeY = prevY;
    int midX = -1, midY = -1;
    LineToPlotPoint(cr, kind, c.first, c.second, 0, 0, &prevX, &prevY, &midX, &midY);
    // Keeps the segment that ends at this point in view pixels, valid for the pan and zoom of this
    // draw.
    if (midX != -1 || midY != -1) {
      point.previousTime = previousTime;
      point.x1 = beforeX;
      point.y1 = beforeY;
      point.x2 = prevX;
      point.y2 = prevY;
    }
    previousTime = point.time;
  }
  m_dc.StrokeCGPath(cr);
  // Still null when no point was drawn, in which case no pen was exchanged.
  if (earlier) m_dc.SelectPen(earlier);
}

// Moves the icon from its point back to where the satellite is at the target time. For a segment
// from (100, 200) to (160, 230) lasting 60 s and an offset of 20 s, the shift is (-20, -10).
void CViewPlotSat::IconOffset(const PLOT_SAT_POINT& point, double* dx, double* dy) const {
  *dx = 0;
  *dy = 0;
  // Without a stored segment, or with two equal times that would divide by zero, the icon stays on
  // its point.
  if (point.x1 != -1 && point.y1 != -1 && point.time != point.previousTime) {
    const double f = point.offset / (point.time - point.previousTime);
    *dx = -(point.x2 - point.x1) * f;
    *dy = -(point.y2 - point.y1) * f;
  }
}

void CViewPlotSat::DrawSubSatelliteLine(int kind, int index, const PLOT_SAT_OBJECT& satellite) {
  if (kind != PLOT_KIND_TOP_VIEW && kind != PLOT_KIND_SIDE_VIEW) return;
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  const auto it = std::find_if(satellite.points.begin(), satellite.points.end(),
                               [](const auto& p) { return p->current; });
  if (it == satellite.points.end()) return;
  const PLOT_SAT_POINT& point = **it;
  const double r = std::sqrt(point.x * point.x + point.y * point.y + point.z * point.z);
  // A position at the Earth's centre has no direction to scale; the negated test also rejects NaN.
  if (!(r > 0)) return;
  CPen pen;
  pen.Create(kPenSolid, kTrackColours[index % 5], 2);
  CPen* earlier = m_dc.SelectPen(&pen);
  double dx = 0, dy = 0;
  IconOffset(point, &dx, &dy);
  PLOT_SAT_POINT ground;
  // Scaling the position to 6371 km gives the surface point straight below the satellite on a
  // round Earth.
  ground.x = point.x * 6371.0 / r;
  ground.y = point.y * 6371.0 / r;
  ground.z = point.z * 6371.0 / r;
  const PlotCoordinates g = GetPlotCoordinates(kind, ground);
  const PlotCoordinates c = GetPlotCoordinates(kind, point);
  int prevX = -1, prevY = -1, midX = 0, midY = 0;
  cairo_new_path(cr);
  // Both ends get the icon's shift, so the line stays attached to the icon between two track
  // points.
  LineToPlotPoint(cr, kind, g.first, g.second, dx, dy, &prevX, &prevY, &midX, &midY);
  LineToPlotPoint(cr, kind, c.first, c.second, dx, dy, &prevX, &prevY, &midX, &midY);
  m_dc.StrokeCGPath(cr);
  m_dc.SelectPen(earlier);
}

void CViewPlotSat::DrawSatelliteIcons(const PlotSatOptions& options, int kind,
                                      const PLOT_SAT_OBJECT& satellite) {
  for (const auto& pointPtr : satellite.points) {
    const PLOT_SAT_POINT& point = *pointPtr;
    if (!point.current) continue;
    const PlotCoordinates c = GetPlotCoordinates(kind, point);
    double dx = 0, dy = 0;
    IconOffset(point, &dx, &dy);
    DrawIcon(kind, m_iconSat.get(), c.first, c.second, dx, dy);
    if (options.objectLabels) DrawLabel(kind, satellite.name, c.first, c.second, dx, dy);
  }
}

void CViewPlotSat::DrawEarth() {
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  CPen pen;
  pen.Create(kPenSolid, kOutlineColour, 2);
  CPen* earlier = m_dc.SelectPen(&pen);
  DrawEarthDisc();
  // The outlines turn with the Earth, so the sidereal angle is added to the view's rotation; track
  // positions use the rotation alone. Apart from that the formulas must stay those of
  // GetPlotCoordinates, or land and tracks would be seen from different directions.
  const double theta = (m_rotation + m_sidereal) * kDegToRad, tau = m_tilt * kDegToRad;
  int prevX = -1, prevY = -1, midX = 0, midY = 0;
  cairo_new_path(cr);
  for (const EARTH_POLYGON_POINT& p : m_earth) {
    // Each polygon starts with a move, so that separate outlines are not joined.
    if (p.start) prevX = prevY = -1;
    const double u = p.x * std::cos(theta) - p.y * std::sin(theta);
    const double depth = (p.z * std::cos(tau) - u * std::sin(tau)) / 1000.0;
    // Outline points on the far half are skipped, and the line starts afresh when it comes back
    // into view.
    if (depth >= 0) {
      prevX = prevY = -1;
      continue;
    }
    LineToPlotPoint(cr, PLOT_KIND_TOP_VIEW, (u * std::cos(tau) + p.z * std::sin(tau)) / 1000.0,
                    (p.x * std::sin(theta) + p.y * std::cos(theta)) / 1000.0, 0, 0, &prevX, &prevY,
                    &midX, &midY);
  }
  m_dc.StrokeCGPath(cr);
  m_dc.SelectPen(earlier);
}

// Projects the centre and one point each on the right and top rim, then mirrors them for the other
// sides. A centre at 400 and a rim at 472 give a left edge of 328 and a radius of 72, which
// IsBehindEarth uses for the tracks.
void CViewPlotSat::DrawEarthDisc() {
  double X = 0, Y = 0;
  int cx = 0, cy = 0, xr = 0, yt = 0, ignored = 0;
  ProjectSpace(0, 0, &X, &Y);
  MapToView(X, Y, &cx, &cy);
  ProjectSpace(0, 6.371, &X, &Y);
  MapToView(X, Y, &xr, &ignored);
  ProjectSpace(6.371, 0, &X, &Y);
  MapToView(X, Y, &ignored, &yt);
  CBrush brush;
  brush.CreateSolid(kDiscColour);
  CBrush* earlier = m_dc.SelectBrush(&brush);
  m_dc.Ellipse(2 * cx - xr, yt, xr, 2 * cy - yt);
  m_dc.SelectBrush(earlier);
  m_discX = cx;
  m_discY = cy;
  m_discRadius = std::abs(xr - cx);
}

// Tests just whether the point falls on the drawn disc; whether it is in front or behind is
// decided by the depth test in DrawTrack.
bool CViewPlotSat::IsBehindEarth(double a, double b) const {
  double X = 0, Y = 0;
  ProjectSpace(a, b, &X, &Y);
  int vx = 0, vy = 0;
  MapToView(X, Y, &vx, &vy);
  return std::hypot(m_discX - vx, m_discY - vy) <= m_discRadius;
}

void CViewPlotSat::DrawIcon(int kind, const PLOT_SAT_ICON* icon, double first, double second,
                            double dx, double dy) {
  cairo_t* cr = CurrentDrawContext();
  if (!cr || !icon || !icon->image) return;
  int vx = 0, vy = 0;
  PlotToView(kind, first, second, dx, dy, &vx, &vy);
  // The picture is centred on the point and drawn one image pixel per view pixel, whatever the
  // zoom.
  const int left = vx - Half(icon->width), top = vy - Half(icon->height);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_source_surface(cr, icon->image->Handle(), left, top);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, left, top, icon->width, icon->height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void CViewPlotSat::DrawLabel(int kind, const char* text, double first, double second, double dx,
                             double dy) {
  int vx = 0, vy = 0;
  PlotToView(kind, first, second, dx, dy, &vx, &vy);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  double rect[4] = {0, 0, 0, 0};
  // The first call measures, so that the second gets a rectangle of the text's size, centred 3 px
  // below the point.
  DrawText(text, -1, rect, DT_MEASURE | DT_CENTER_H, hdc);
  const int w = static_cast<int>(rect[2] - rect[0]), h = static_cast<int>(rect[3] - rect[1]);
  const int left = vx - Half(w), top = vy + 3;
  SetRect(rect, left, top, left + w, top + h);
  DrawText(text, -1, rect, DT_CENTER_H, hdc);
}

void CViewPlotSat::DrawNightAndSun() {
  // If no time has been set, the present second is used, since there would otherwise be no outline
  // or Sun position.
  if (!m_timeSet) SetTime(std::floor(m_host ? m_host->GetPresentTime() : 0));
  FillNight();
  DrawIcon(PLOT_KIND_WORLD_MAP, m_iconSun.get(), m_subSolarLat, m_subSolarLon, 0, 0);
}

void CViewPlotSat::FillNight() {
  cairo_t* cr = CurrentDrawContext();
  if (!cr || m_night.empty()) return;
  const double W = MapWidth(), H = MapHeight();
  cairo_save(cr);
  cairo_new_path(cr);
  for (const PlotLatLon& v : m_night) {
    // ProjectLatLon is avoided on purpose: it wraps longitude 180 to the left edge, which would
    // tear the outline. Here 180 maps to the full map width.
    const double lon = std::clamp(v.longitude, -180.0, 180.0);
    int vx = 0, vy = 0;
    MapToView((lon + 180.0) / 360.0 * W, (90.0 - v.latitude) / 180.0 * H, &vx, &vy);
    cairo_line_to(cr, vx, vy);
  }
  cairo_close_path(cr);
  // Half transparent, so the map below remains readable.
  cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
}

void CViewPlotSat::DrawHome() {
  double latitude = 0, longitude = 0;
  if (m_host && m_host->GetHomeSite(&latitude, &longitude))
    DrawIcon(PLOT_KIND_WORLD_MAP, m_iconHome.get(), latitude, longitude, 0, 0);
}

void CViewPlotSat::DrawEquator() {
  int panX = 0, panY = 0;
  m_host->GetCentre(&panX, &panY);
  const double s = Scale();
  const int hh = Half(m_viewH);
  // Places the line on the map's middle row, latitude 0, with the same rounding as MapToView.
  const int y = static_cast<int>(std::trunc((hh / s + (Half(MapHeight()) - panY)) * s + 0.5));
  int left = 0, right = 0, ignored = 0;
  MapToView(0, 0, &left, &ignored);
  MapToView(MapWidth(), 0, &right, &ignored);
  CPen pen;
  pen.Create(kPenSolid, kEquatorColour, 1);
  CPen* earlier = m_dc.SelectPen(&pen);
  m_dc.MoveTo(left, y);
  m_dc.LineTo(right, y);
  m_dc.SelectPen(earlier);
}

// Marks the middle of the view, which is the host's centre position on the map whatever the zoom.
void CViewPlotSat::DrawCentreMark() {
  const int hw = Half(m_viewW), hh = Half(m_viewH);
  CPen pen;
  pen.Create(kPenSolid, kCentreColour, 1);
  CPen* earlier = m_dc.SelectPen(&pen);
  m_dc.MoveTo(hw, hh - 7);
  m_dc.LineTo(hw, hh + 8);
  m_dc.MoveTo(hw - 7, hh);
  m_dc.LineTo(hw + 8, hh);
  m_dc.SelectPen(earlier);
}

// 24 vertical lines W / 24 map pixels apart, or 12 horizontal ones H / 12 apart, across the map.
void CViewPlotSat::DrawGrid(bool vertical) {
  const int W = MapWidth(), H = MapHeight();
  CPen pen;
  pen.Create(kPenSolid, kGridColour, 1);
  CPen* earlier = m_dc.SelectPen(&pen);
  // The spacing is an integer division: on a map 4096 wide the lines are 170 pixels apart and the
  // last is at 3910. The right and bottom edges get no line of their own.
  const int count = vertical ? 24 : 12;
  for (int k = 0; k < count; ++k) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (vertical) {
      MapToView(k * (W / 24), 0, &x1, &y1);
      MapToView(k * (W / 24), H - 1, &x2, &y2);
    } else {
      MapToView(0, k * (H / 12), &x1, &y1);
      MapToView(W - 1, k * (H / 12), &x2, &y2);
    }
    m_dc.MoveTo(x1, y1);
    m_dc.LineTo(x2, y2);
  }
  m_dc.SelectPen(earlier);
}

void CViewPlotSat::DrawGridVertical() { DrawGrid(true); }

void CViewPlotSat::DrawGridHorizontal() { DrawGrid(false); }

void CViewPlotSat::DrawStatusBox(const std::string& text) {
  CFont* earlierFont = m_dc.SelectFont(&m_plotFont);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  // The copy's colours must not reach the text attributes the labels share.
  if (hdc.attributes) hdc.attributes = std::make_shared<DCTextAttributes>(*hdc.attributes);
  CBrush* earlierBrush = m_dc.SelectBrush(&m_textBrush);
  CPen* earlierPen = m_dc.SelectPen(&m_statusPen);
  double rect[4] = {0, 0, 0, 0};
  DrawText(text.c_str(), -1, rect, 0x601, hdc);
  const int w = static_cast<int>(rect[2] - rect[0]), h = static_cast<int>(rect[3] - rect[1]);
  // The box is centred in the view with 10 px around the measured text. Text of 200 x 40 in a view
  // of 800 x 600 gives a box from (290, 270) to (510, 330).
  const double a = w * 0.5, b = h * 0.5, cx = m_viewW * 0.5, cy = m_viewH * 0.5;
  CBrush* textBrush = m_dc.SelectBrush(&m_statusBrush);
  m_dc.Rectangle(static_cast<int>(cx - a - 10), static_cast<int>(cy - b - 10),
                 static_cast<int>(cx + a + 10), static_cast<int>(cy + b + 10));
  m_dc.SelectBrush(textBrush);
  hdc.SetBkColor(0xFFFFFFFF);
  hdc.SetTextColor(0xFF000000);
  SetRect(rect, static_cast<long>(cx - a - 2), static_cast<long>(cy - b - 2),
          static_cast<long>(cx + a + 2), static_cast<long>(cy + b + 2));
  DrawText(text.c_str(), -1, rect, 0x205, hdc);
  // Font, brush and pen go back to what they were on entry, as later drawing shares the same
  // context.
  m_dc.SelectFont(earlierFont);
  m_dc.SelectBrush(earlierBrush);
  m_dc.SelectPen(earlierPen);
}

// ---- interaction

void CViewPlotSat::OnMouseDown(double x, double y) {
  // Stores the point from which the drag is measured.
  m_lastMouseX = static_cast<int>(x);
  m_lastMouseY = static_cast<int>(y);
  m_mousePressed = true;
}

namespace {
// Map pixels per view pixel of a drag: the zoom's scale, at most 8.
double DragDivisor(int zoom) { return zoom < 256 ? zoom / 32.0 : 8.0; }
}  // namespace

void CViewPlotSat::OnMouseMove(bool dragged, double x, double y) {
  if (!m_host) return;
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  if (dragged && m_mousePressed) {
    const double f = DragDivisor(m_host->GetZoom());
    const int dx = static_cast<int>((px - m_lastMouseX) / f);
    const int dy = static_cast<int>((py - m_lastMouseY) / f);
    // Moves of one map pixel or less are held back, and the start point is kept, so slow drags add
    // up instead of getting lost. At zoom 64, 3 view pixels give 1 and wait; 4 give 2 and pan.
    if (std::abs(dx) > 1 || std::abs(dy) > 1) {
      PanBy(dx, dy);
      m_lastMouseX = px;
      m_lastMouseY = py;
    }
  }
  UpdateHover(px, py);
  UpdateCursorInfo(px, py);
}

void CViewPlotSat::OnMouseMoveShift(bool dragged, double x, double y) {
  if (!m_host || !dragged || !m_mousePressed) return;
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  const double f = DragDivisor(m_host->GetZoom());
  const int dx = static_cast<int>((px - m_lastMouseX) / f);
  const int dy = static_cast<int>((py - m_lastMouseY) / f);
  if (std::abs(dx) > 1 || std::abs(dy) > 1) {
    // Five map pixels of drag turn the view by one degree. The angles may grow without limit,
    // since they are used only through sines and cosines.
    m_rotation += dx / 5.0;
    m_tilt += dy / 5.0;
    Invalidate();
    m_lastMouseX = px;
    m_lastMouseY = py;
  }
}

void CViewPlotSat::PanBy(int dx, int dy) {
  if (!m_host) return;
  int panX = 0, panY = 0;
  m_host->GetCentre(&panX, &panY);
  // The centre moves against the drag, so the map follows the cursor.
  m_host->SetCentre(panX - dx, panY - dy);
  Invalidate();
}

// The clamp limits the foot of the perpendicular to the segment. From (13, 4) to the segment (0,
// 0) - (10, 0) the nearest point is the end, at distance 5. A segment of zero length is treated as
// a point.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double abx = bx - ax, aby = by - ay;
  const double L = abx * abx + aby * aby;
  if (L == 0) return std::hypot(px - ax, py - ay);
  const double t = std::clamp(((px - ax) * abx + (py - ay) * aby) / L, 0.0, 1.0);
  return std::hypot(px - (ax + t * abx), py - (ay + t * aby));
}

void CViewPlotSat::UpdateHover(int x, int y) {
  if (!m_host || !m_host->HasPlotControl() || m_satellites.empty()) return;
  // Must be read before the loop clears the flags; comparing it with the new candidate avoids a
  // redraw on each mouse move.
  const PLOT_SAT_POINT* before = FirstHovered();
  PLOT_SAT_POINT* candidate = nullptr;
  double best = -1;
  for (auto& satellite : m_satellites) {
    for (auto& point : satellite->points) {
      point->hovered = false;
      if (point->x1 == -1 && point->y1 == -1) continue;
      const double d = DistanceToSegment(x, y, point->x1, point->y1, point->x2, point->y2);
      // There is no distance limit: the nearest drawn segment is hovered however far the cursor
      // is. Equal distances keep the earlier point.
      if (best < 0 || d < best) {
        best = d;
        candidate = point.get();
      }
    }
  }
  if (candidate) candidate->hovered = true;
  if (candidate != before) Invalidate();
}

const PLOT_SAT_POINT* CViewPlotSat::FirstSelected() const {
  for (const auto& satellite : m_satellites)
    for (const auto& point : satellite->points)
      if (point->selected) return point.get();
  return nullptr;
}

const PLOT_SAT_POINT* CViewPlotSat::FirstHovered() const {
  for (const auto& satellite : m_satellites)
    for (const auto& point : satellite->points)
      if (point->hovered) return point.get();
  return nullptr;
}

// Clears the old selection first, so at most one point is selected, and calling it with nothing
// hovered just deselects.
void CViewPlotSat::SelectHovered() {
  ResetSelection();
  for (auto& satellite : m_satellites)
    for (auto& point : satellite->points)
      if (point->hovered) {
        point->selected = true;
        return;
      }
}

void CViewPlotSat::ResetSelection() {
  for (auto& satellite : m_satellites)
    for (auto& point : satellite->points) point->selected = false;
}

void CViewPlotSat::GotoSelection() {
  const PLOT_SAT_POINT* selected = FirstSelected();
  if (!selected || !m_host) return;
  // The stored segment is in view pixels, so pan and zoom must still be those of the last draw
  // when its midpoint is turned back into map pixels.
  const int mx = static_cast<int>(std::trunc((selected->x1 + selected->x2) * 0.5));
  const int my = static_cast<int>(std::trunc((selected->y1 + selected->y2) * 0.5));
  int X = 0, Y = 0;
  ViewToMap(mx, my, &X, &Y);
  m_host->SetCentre(X, Y);
  Invalidate();
}

// Gives the cursor's place as fractions of the map, limited to 0 ... 1, so a cursor beside the map
// reads as its nearest edge.
void CViewPlotSat::CursorFractions(int x, int y, double* r, double* q) const {
  int X = 0, Y = 0;
  ViewToMap(x, y, &X, &Y);
  *r = std::clamp(static_cast<double>(X) / MapWidth(), 0.0, 1.0);
  *q = std::clamp(static_cast<double>(Y) / MapHeight(), 0.0, 1.0);
}

// Undoes ProjectLatLon: fractions of 0.75 across and 0.25 down give latitude 45 and longitude 90.
void CViewPlotSat::ViewToLatLon(int x, int y, double* latitude, double* longitude) const {
  double r = 0, q = 0;
  CursorFractions(x, y, &r, &q);
  *latitude = (1 - q) * 180 - 90;
  *longitude = r * 360 - 180;
}

void CViewPlotSat::ViewToRADec(int x, int y, double* raHours, double* dec) const {
  double r = 0, q = 0;
  CursorFractions(x, y, &r, &q);
  *raHours = r * 24;
  *dec = (1 - q) * 180 - 90;
}

// Undoes ProjectHorizontal: a quarter of the way across gives -90, which becomes azimuth 270.
void CViewPlotSat::ViewToAltAz(int x, int y, double* altitude, double* azimuth) const {
  double r = 0, q = 0;
  CursorFractions(x, y, &r, &q);
  *altitude = (1 - q) * 180 - 90;
  *azimuth = r * 360 - 180;
  if (*azimuth < 0) *azimuth += 360;
}

// The selected point comes before the hovered one; with neither, the result is false and the
// height is left unset.
bool CViewPlotSat::GetTargetHeight(double* height) const {
  const PLOT_SAT_POINT* target = FirstSelected();
  if (!target) target = FirstHovered();
  if (!target) return false;
  constexpr double a = 6378.137, b = 6356.752;
  const double phi = target->latitude * kDegToRad;
  const double c = std::cos(phi), s = std::sin(phi);
  const double den = (a * c) * (a * c) + (b * s) * (b * s);
  // The ellipsoid's radius in km at the point's latitude. At the equator it equals a, so a
  // satellite 7000 km from the centre has a height of 621.863 km.
  const double R = den < 1e-18 ? 0 : std::sqrt(((a * a * c) * (a * a * c) + (b * b * s) * (b * b * s)) / den);
  *height = std::sqrt(target->x * target->x + target->y * target->y + target->z * target->z) - R;
  return true;
}

void CViewPlotSat::AppendTargetETA(std::string& text) const {
  const PLOT_SAT_POINT* target = FirstSelected();
  if (!target) target = FirstHovered();
  if (!target) return;
  const int64_t when = FloorUnixSeconds(target->time);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  SplitUnixTime(when, &year, &month, &day, &hour, &minute, &second);
  char line[160];
  text += "\r\n";
  std::snprintf(line, sizeof(line), "ETA=[%i-%02i-%02i]\r\nETA=[%02i:%02i:%02i] UTC\r\n", year, month,
                day, hour, minute, second);
  text += line;
  const double now = m_host ? static_cast<double>(FloorUnixSeconds(m_host->GetPresentTime())) : 0;
  // Both times are whole seconds, and a positive difference lies in the future. A target 90 s ago
  // reads "ETA=[-1.50] minutes", one 5400 s ahead "ETA=[+1.500] hours".
  const double dt = static_cast<double>(when) - now;
  const char sign = dt >= 0 ? '+' : '-';
  const double adt = std::fabs(dt);
  if (adt < 60)
    std::snprintf(line, sizeof(line), "ETA=[%c%.2f] seconds\r\n", sign, adt);
  else if (adt < 3600)
    std::snprintf(line, sizeof(line), "ETA=[%c%.2f] minutes\r\n", sign, adt / 60);
  else
    std::snprintf(line, sizeof(line), "ETA=[%c%.3f] hours\r\n", sign, adt / 3600);
  text += line;
  text += "Tgt=[";
  text += target->owner ? target->owner->name : "";
  text += "]";
}

// A selected point replaces the cursor's coordinates, whereas a hovered one affects just the
// height and the ETA lines. The space views give no coordinates, as a place on the screen has no
// single direction or position there.
void CViewPlotSat::UpdateCursorInfo(int x, int y) {
  if (!m_host || !m_host->HasPlotControl()) return;
  const PLOT_SAT_POINT* sel = FirstSelected();
  std::string text;
  char line[160];
  switch (m_host->GetPlotKind()) {
    case PLOT_KIND_WORLD_MAP: {
      double lat = 0, lon = 0;
      ViewToLatLon(x, y, &lat, &lon);
      if (sel) lat = sel->latitude, lon = sel->longitude;
      std::snprintf(line, sizeof(line), "Lat=[%.3f]\r\nLon=[%.3f]", lat, lon);
      text = line;
      break;
    }
    case PLOT_KIND_RA_DEC: {
      double raHours = 0, dec = 0;
      ViewToRADec(x, y, &raHours, &dec);
      // The cursor's value is in hours and the point's in degrees, so the former is multiplied by
      // 15 before formatting.
      const double ra = sel ? sel->ra : raHours * 15.0;
      if (sel) dec = sel->dec;
      char raText[kRADecTextSize], decText[kRADecTextSize];
      FormatRADec(raText, true, false, false, false, ra);
      FormatRADec(decText, false, false, false, false, dec);
      std::snprintf(line, sizeof(line), " RA=[%s]\r\nDec=[%s]", raText, decText);
      text = line;
      break;
    }
    case PLOT_KIND_ALT_AZ: {
      double alt = 0, az = 0;
      ViewToAltAz(x, y, &alt, &az);
      if (sel) alt = sel->altitude, az = sel->azimuth;
      std::snprintf(line, sizeof(line), "Alt=[%.3f]\r\n Az=[%.3f]", alt, az);
      text = line;
      break;
    }
    case PLOT_KIND_TOP_VIEW:
    case PLOT_KIND_SIDE_VIEW: {
      double height = 0;
      if (GetTargetHeight(&height)) {
        std::snprintf(line, sizeof(line), "Alt=[%.2f] km\r\n", height);
        text = line;
      } else {
        text = "No target\r\n";
      }
      break;
    }
    default: break;
  }
  AppendTargetETA(text);
  m_host->UpdateCursorInfo(text);
}
