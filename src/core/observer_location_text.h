// Observer-location texts of the online orbit requests: longitude and latitude with their
// hemisphere letters, and the observatory code or the site height.
#pragma once

// Size of the buffers the formatters below write to (they never write more).
constexpr int kLocationTextSize = 128;

// The observatory profile's site values these texts need.
struct OBSERVER_LOCATION {
  char mpc_code[100] = {};
  int observatory_status = 0;  // 0 has a code; 1 applying; 3 temporary or roving observer
  int state_lon_east = 0;      // 0 east, 1 west
  int state_lat_north = 0;     // 0 north, 1 south
  double longitude = 0.0;      // degrees, 0 ... 180, the hemisphere in state_lon_east
  double latitude = 0.0;       // degrees, 0 ... 90, the hemisphere in state_lat_north
  double height_in_meters = 0.0;
};

// lonOut "E %8.4f" or "W %8.4f", latOut "N %07.4f" or "S %07.4f"; codeOut the MPC code, "247"
// while the observer has no code of its own (status 1, 2 or 3), or with heightInsteadOfCode the
// height ("%f").
void FormatObservatoryLocation(const OBSERVER_LOCATION& site, char* lonOut, char* latOut,
                               char* codeOut, bool heightInsteadOfCode);
// The same texts from signed values (east longitude and north latitude positive).
void FormatLocationValues(char* lonOut, char* latOut, char* heightOut, double latitude,
                          double longitude, double height);
