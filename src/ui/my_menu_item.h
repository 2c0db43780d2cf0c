// MyMenuItem, one entry of an in-window submenu: its label, the receiver and the named action a
// choice invokes, and its check, highlight, separator and enabled flags.
#pragma once

#include <string>

#include "ui/menu_rect.h"

// What a menu entry's choice calls: the receiver runs the operation of that action name, with no
// argument. Normally the hosting window's controller.
class MyMenuReceiver {
 public:
  virtual ~MyMenuReceiver() = default;
  virtual void performMenuAction(const std::string& action) = 0;
};

class MyMenuItem {
 public:
  void setLabel(std::string label) { m_label = std::move(label); }
  const std::string& getLabel() const { return m_label; }
  void setTgtReceiver(MyMenuReceiver* receiver) { m_receiver = receiver; }
  MyMenuReceiver* getTgtReceiver() const { return m_receiver; }
  void setAction(std::string action) { m_action = std::move(action); }
  const std::string& getAction() const { return m_action; }
  void setChecked(bool checked) { m_bChecked = checked; }
  bool isChecked() const { return m_bChecked; }
  void setSeparator(bool separator) { m_bSeparator = separator; }
  bool isSeparator() const { return m_bSeparator; }
  void setEnabled(bool enabled) { m_bEnabled = enabled; }
  bool isEnabled() const { return m_bEnabled; }
  void setHighlighted(bool highlighted) { m_bHighlighted = highlighted; }
  bool getIsHighlighted() const { return m_bHighlighted; }
  // The entry's row in the popup (top-down view coordinates), written at each popup draw.
  void setDrawRect(const MenuRect& rect) { m_rectDraw = rect; }
  const MenuRect& drawRect() const { return m_rectDraw; }

  // Invokes the action on the receiver when the entry is enabled now; false when it did nothing.
  bool invokeIfEnabled() const;

 private:
  std::string m_label = "no label";
  MyMenuReceiver* m_receiver = nullptr;
  std::string m_action;
  bool m_bChecked = false;
  bool m_bHighlighted = false;
  bool m_bSeparator = false;
  bool m_bEnabled = true;
  MenuRect m_rectDraw;
};
