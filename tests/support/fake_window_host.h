// A window layer stand-in for the controller's tests: it keeps open "windows" by name, logs every
// request, runs modal windows with a scripted response and keeps a main menu of titles.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/window_host.h"
#include "core/wnd.h"

namespace testsupport {

// A logic object that takes no messages.
class ProbeDlg : public CWnd {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}
};

class FakeWindowHost : public WindowHost {
 public:
  struct MenuItem {
    std::string title;
    bool hidden = false;
  };
  struct Menu {
    std::string title;
    std::vector<MenuItem> items;
  };

  // Every request in order: "show <name> 1|0", "front <name>", "out <name>", "modal <name>",
  // "continueProgram", "cmdLineTimer <seconds>", "quit <status>".
  std::vector<std::string> log;
  // The logic object a window of that name gets when it opens (not owned).
  std::map<std::string, ProbeDlg*> logicFor;
  // The same for a logic object of any class.
  std::map<std::string, WindowLogicRef> logicRefFor;
  int64_t modalResponse = 1;
  bool modalRanOnMainThread = false;
  std::set<std::string> unbuilt;
  std::vector<Menu> menus;
  std::optional<bool> clusterChecked;
  std::vector<std::function<void()>> pluginActions;

  // A window open under that name, as if it had been shown.
  void Open(const std::string& name);
  bool IsOpen(const std::string& name) const { return open_.count(name) != 0; }

  void ShowCatalogWindow(const std::string& name, bool show) override;
  // Every window counts as built unless named in `unbuilt`.
  bool HasWindowClass(const std::string& name) override { return unbuilt.count(name) == 0; }
  WindowControllerLink* FindWindow(const std::string& name) override;
  int64_t RunModalWindow(const std::string& name, const std::function<void(WindowControllerLink&)>& prepare,
                         const std::function<void(WindowControllerLink&)>& collect) override;
  std::vector<std::string> MenuTitles() override;
  std::vector<std::string> MenuItemTitles(size_t menu) override;
  void RemoveMenu(size_t menu) override;
  void SetMenuItemHidden(size_t menu, size_t item, bool hidden) override;
  void SetClusterMenuItemChecked(bool checked) override { clusterChecked = checked; }
  // Adds the item to the first menu titled "Plugins" in any case; its action goes to pluginActions.
  bool AddPluginsMenuItem(const std::string& title, std::function<void()> chosen) override;
  void ContinueProgram() override { log.push_back("continueProgram"); }
  void SetTimerHandleCmdLine(double seconds) override;
  void QuitApplication(int status) override { log.push_back("quit " + std::to_string(status)); }

 private:
  class Link : public WindowControllerLink {
   public:
    Link(FakeWindowHost* host, std::string name) : host_(host), name_(std::move(name)) {}
    void OrderFront() override { host_->log.push_back("front " + name_); }
    void OrderOut() override { host_->log.push_back("out " + name_); }
    void RequestClose() override { host_->log.push_back("close " + name_); }
    WindowLogicRef Logic() const override { return logic; }
    WindowLogicRef logic;

   private:
    FakeWindowHost* host_;
    std::string name_;
  };
  std::map<std::string, std::unique_ptr<Link>> open_;
};

}  // namespace testsupport
