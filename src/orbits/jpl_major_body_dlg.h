// The logic of the major-body window: the bodies of the last Horizons reply, filtered by name and
// alias, and the choice of one as the JPL Horizons window's major-body target.
#pragma once

#include <string>
#include <vector>

#include "core/wnd.h"
#include "orbits/jpl_major_body_list.h"

class CJPLMajorBodyDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}
  // Reads the reply file of the application-data folder.
  void Load();
  // The bodies passing both filters, in reply order.
  std::vector<JPL_MAJORBODY> Filtered(const std::string& name, const std::string& alias) const;
  // The JPL Horizons window (when open) takes the identifier as a major-body target.
  void ApplyTargetID(int identifier);
  const std::vector<JPL_MAJORBODY>& GetBodies() const { return m_bodies; }

 private:
  std::vector<JPL_MAJORBODY> m_bodies;
};
