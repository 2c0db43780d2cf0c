// CViewPlotSat, the model and drawing object behind the satellite plot view: the plotted
// satellites, the five plot kinds projected onto one map, map and view pixels, the space views'
// turn, plot time with Sun and night side, the raster background, the vector overlay, hover,
// selection, panning and the cursor read-out. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "satellites/earth_polygons.h"
#include "satellites/plot_sat_host.h"
#include "satellites/plot_sat_night.h"
#include "ui/cdc.h"
#include "ui/image_surface.h"
#include "ui/rgba_bitmap.h"

struct PLOT_SAT_OBJECT;

struct PLOT_SAT_POINT {
  PLOT_SAT_OBJECT* owner = nullptr;
  double offset = 0;        // this point's time minus the display time while current, s
  double previousTime = 0;  // time of the point before it on the drawn track, or -1
  double time = 0;          // UNIX seconds
  double latitude = 0, longitude = 0;
  double ra = 0, dec = 0;
  double motionRate = 0, positionAngle = 0;
  double altitude = 0, azimuth = 0;
  double x = 0, y = 0, z = 0;  // km, inertial frame of the position query
  bool hovered = false, current = false, selected = false, inShadow = false;
  // The segment from the previous point to this one as last drawn, view pixels; -1 when never drawn.
  int x1 = -1, x2 = -1, y1 = -1, y2 = -1;
};

struct PLOT_SAT_OBJECT {
  std::vector<std::unique_ptr<PLOT_SAT_POINT>> points;  // in time order
  char name[104] = {};
  double referenceTime = 0;  // UNIX seconds; display time = reference time + offset
};

struct PLOT_SAT_ICON {
  std::unique_ptr<ImageSurface> image;
  int width = 0, height = 0;
};

// A point's coordinates on a plot kind; depth is -1 except in the space views.
struct PlotCoordinates {
  double first = -1, second = -1, depth = -1;
};

// Distance from P to the segment A-B (to A when the segment has no length).
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by);

class CViewPlotSat {
 public:
  static constexpr int kHeatmapBytes = 777600;  // six layers of 180 x 360 16-bit counts
  static constexpr int kBufferMargin = 400;     // the pixel buffer grows by this beyond the view

  CViewPlotSat();
  ~CViewPlotSat();
  CViewPlotSat(const CViewPlotSat&) = delete;
  CViewPlotSat& operator=(const CViewPlotSat&) = delete;

  // The viewer; null while the viewer logic does not exist (the plot then draws and reacts to nothing).
  void SetHost(PlotSatHost* host) { m_host = host; }
  // What Invalidate calls: the owning view's redraw request.
  void SetView(std::function<void()> redraw) { m_redraw = std::move(redraw); }
  void Invalidate();

  // Model.
  void AddSatellitePoint(bool newObject, bool inShadow, bool isCurrent, const char* name, double x,
                         double y, double z, double latitude, double longitude, double ra, double dec,
                         double motionRate, double positionAngle, double altitude, double azimuth,
                         double time);
  void ClearSatellites();
  void Clear();
  const std::vector<std::unique_ptr<PLOT_SAT_OBJECT>>& Satellites() const { return m_satellites; }
  // Closes the comparison window unless exactly two satellites are plotted, else fills it.
  void CompareSatellites();

  // Projections and conversions. The map is the world map's pixel size, 4096 x 4096 without one.
  int MapWidth() const;
  int MapHeight() const;
  PlotCoordinates GetPlotCoordinates(int kind, const PLOT_SAT_POINT& point) const;
  void ProjectLatLon(double latitude, double longitude, double* X, double* Y) const;
  void ProjectRADec(double ra, double dec, double* X, double* Y) const;
  void ProjectHorizontal(double vertical, double horizontal, double* X, double* Y) const;
  // The views from space (top and side): the horizontal projection with the horizontal scale on
  // both axes, so that distances are the same in every direction.
  void ProjectSpace(double vertical, double horizontal, double* X, double* Y) const;
  void MapToView(double X, double Y, int* vx, int* vy) const;
  void ViewToMap(int vx, int vy, int* X, int* Y) const;
  void SetTopView();
  void SetSideView();
  double Rotation() const { return m_rotation; }
  double Tilt() const { return m_tilt; }

  // Sizes and the pixel buffer (4 bytes a pixel: red, green, blue, 0xFF; rows of vw pixels).
  void GetViewSize(int* w, int* h) const;
  void SetViewSize(int w, int h);
  void GetBufferSize(int* w, int* h) const;
  void SetBufferSize(int w, int h);
  const uint8_t* GetPixels(int* vw, int* vh) const;

  // Time, Sun and animation.
  void SetTime(double t);
  double SubSolarLatitude() const { return m_subSolarLat; }
  double SubSolarLongitude() const { return m_subSolarLon; }
  double SiderealAngle() const { return m_sidereal; }
  const std::vector<PlotLatLon>& NightPolygon() const { return m_night; }
  void SetCurrentPoint(PLOT_SAT_OBJECT* satellite, bool updateSun, bool report, double offset);
  void Animate(bool nowMode, double offset);
  PLOT_SAT_OBJECT* FindLongestTrack(double* span) const;
  void SetReferenceTime(PLOT_SAT_OBJECT* selected, bool report, double t);
  void JumpToTime(double t);
  void SeekFraction(double f);

  // Background.
  bool LoadWorldMap();
  // Puts a decoded world map in place (what LoadWorldMap does after decoding); a bitmap without
  // pixels is refused.
  bool SetWorldMapBitmap(RgbaBitmap bitmap);
  bool IsMapLoaded() const { return m_mapLoaded; }
  void InitMapExtent(bool force);
  void Render();
  void RenderBackground(uint8_t* buffer, int vw, int vh);
  // Every pixel of the view; the per-pixel work is table reads (columns, heat cells, ramp colours
  // prepared once a render).
  void RenderMapPixels(uint8_t* buffer, int vw, int vh, int kind);
  // The heat-map cell row of map row y and cell column of map column x on a kind with a heat map.
  int HeatRow(int y) const;
  int HeatColumn(int kind, int x) const;
  // Copies a grid of kHeatmapBytes; null keeps the present one.
  void SetHeatmap(const uint8_t* grid);

  // Overlay, on the current drawing context.
  void Draw();
  bool LoadEarthPolygons();
  const std::vector<EARTH_POLYGON_POINT>& EarthPolygons() const { return m_earth; }
  bool IsBehindEarth(double a, double b) const;

  // Interaction; x and y are view coordinates.
  void OnMouseDown(double x, double y);
  void OnMouseMove(bool dragged, double x, double y);
  void OnMouseMoveShift(bool dragged, double x, double y);
  void PanBy(int dx, int dy);
  void UpdateHover(int x, int y);
  void UpdateCursorInfo(int x, int y);
  void ViewToLatLon(int x, int y, double* latitude, double* longitude) const;
  void ViewToRADec(int x, int y, double* raHours, double* dec) const;
  void ViewToAltAz(int x, int y, double* altitude, double* azimuth) const;
  // Height above the ellipsoid of the selected (else hovered) point, km; false without one.
  bool GetTargetHeight(double* height) const;
  void AppendTargetETA(std::string& text) const;
  // The view's zoom step and plot-kind choice, passed to the viewer.
  void AdjustZoom(int step) {
    if (m_host) m_host->AdjustZoom(step);
  }
  void SelectPlotKind(int kind) {
    if (m_host && m_host->HasPlotControl()) m_host->SelectPlotKind(kind);
  }
  void SelectHovered();
  void ResetSelection();
  void GotoSelection();

 private:
  double Scale() const;
  // The cursor's map position as fractions 0..1 of the map's width and height.
  void CursorFractions(int x, int y, double* r, double* q) const;
  void GetMapRectInView(int* left, int* top, int* right, int* bottom, int* width, int* height) const;
  void Project(int kind, double first, double second, double* X, double* Y) const;
  void PlotToView(int kind, double first, double second, double dx, double dy, int* vx, int* vy) const;
  void LineToPlotPoint(cairo_t* cr, int kind, double first, double second, double dx, double dy,
                       int* prevX, int* prevY, int* midX, int* midY);
  void DrawWorldMap(const PlotSatOptions& options);
  void DrawSkyPlot(const PlotSatOptions& options, int kind);
  void DrawSatellites(const PlotSatOptions& options, int kind);
  void DrawTrack(const PlotSatOptions& options, int kind, int index, PLOT_SAT_OBJECT& satellite);
  void DrawSubSatelliteLine(int kind, int index, const PLOT_SAT_OBJECT& satellite);
  void DrawSatelliteIcons(const PlotSatOptions& options, int kind, const PLOT_SAT_OBJECT& satellite);
  void IconOffset(const PLOT_SAT_POINT& point, double* dx, double* dy) const;
  void DrawEarth();
  void DrawEarthDisc();
  void DrawIcon(int kind, const PLOT_SAT_ICON* icon, double first, double second, double dx, double dy);
  void DrawLabel(int kind, const char* text, double first, double second, double dx, double dy);
  void DrawNightAndSun();
  void FillNight();
  void DrawHome();
  void DrawEquator();
  void DrawCentreMark();
  void DrawGridVertical();
  void DrawGridHorizontal();
  void DrawGrid(bool vertical);
  void DrawStatusBox(const std::string& text);
  void LoadIcons();
  void CreateDrawingObjects();
  const PLOT_SAT_POINT* FirstSelected() const;
  const PLOT_SAT_POINT* FirstHovered() const;

  PlotSatHost* m_host = nullptr;
  std::function<void()> m_redraw;

  double m_discX = 0, m_discY = 0, m_discRadius = 0;
  double m_sidereal = 0;
  std::vector<EARTH_POLYGON_POINT> m_earth;
  uint32_t m_palette[7] = {0xFF000000, 0xFFFF0000, 0xFFFFFF00, 0xFF00FF00,
                           0xFF00FFFF, 0xFF0000FF, 0xFFFFFFFF};
  double m_rotation = 0, m_tilt = 180;
  std::vector<uint16_t> m_heatmap;  // empty while there is no grid
  std::unique_ptr<PLOT_SAT_ICON> m_iconSun, m_iconHome, m_iconSat;
  double m_subSolarLat = 0, m_subSolarLon = 0;
  bool m_timeSet = false;
  double m_terminator[kTerminatorSize] = {};
  std::vector<PlotLatLon> m_night;
  std::vector<std::unique_ptr<PLOT_SAT_OBJECT>> m_satellites;
  int m_lastMouseX = 0, m_lastMouseY = 0;
  bool m_mousePressed = false, m_mapSizeGiven = false;
  CBrush m_statusBrush, m_textBrush;
  CPen m_statusPen;
  CFont m_plotFont;
  RgbaBitmap m_map;
  bool m_mapLoaded = false;
  int m_viewW = -1, m_viewH = -1;
  int m_bufferW = 1000, m_bufferH = 1000;
  std::vector<uint8_t> m_buffer;
  CDC m_dc;
};
