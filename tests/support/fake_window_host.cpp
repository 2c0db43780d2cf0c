/*
 * Plays the window layer in memory: open windows are links in a map by name, and show, order and
 * modal requests go to one log in the order they come. The test fills the logic maps, the menus
 * and the modal response beforehand, and the calls then look them up or edit them.
 */
#include "support/fake_window_host.h"

#include <cctype>
#include <cstdio>

#include "platform/main_thread.h"

namespace testsupport {

// A name found in both maps ends with the logic of logicRefFor, which is looked up last. Opening a
// name again replaces its link, so pointers from FindWindow to the old one no longer hold.
void FakeWindowHost::Open(const std::string& name) {
  auto link = std::make_unique<Link>(this, name);
  if (const auto it = logicFor.find(name); it != logicFor.end()) {
    link->logic = WindowLogicRef::Of(it->second);
    // The raw pointer stays valid when the link moves into the map, because only ownership changes
    // hands.
    it->second->SetWnd(link.get());
  }
  if (const auto it = logicRefFor.find(name); it != logicRefFor.end()) {
    link->logic = it->second;
    it->second.wnd->SetWnd(link.get());
  }
  open_[name] = std::move(link);
}

void FakeWindowHost::ShowCatalogWindow(const std::string& name, bool show) {
  log.push_back("show " + name + (show ? " 1" : " 0"));
  if (show) {
    Open(name);
  } else {
    open_.erase(name);
  }
}

void FakeWindowHost::SetTimerHandleCmdLine(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "cmdLineTimer %g", seconds);
  log.push_back(text);
}

WindowControllerLink* FakeWindowHost::FindWindow(const std::string& name) {
  const auto it = open_.find(name);
  return it == open_.end() ? nullptr : it->second.get();
}

int64_t FakeWindowHost::RunModalWindow(const std::string& name,
                                       const std::function<void(WindowControllerLink&)>& prepare,
                                       const std::function<void(WindowControllerLink&)>& collect) {
  log.push_back("modal " + name);
  modalRanOnMainThread = platform::IsMainThread();
  // The link lives only for this call and is not entered in open_, so neither IsOpen nor
  // FindWindow sees a modal window.
  Link link(this, name);
  if (const auto it = logicRefFor.find(name); it != logicRefFor.end()) link.logic = it->second;
  if (prepare) prepare(link);
  // There is no wait for a user: `collect` sees what `prepare` left, whatever modalResponse is.
  if (collect) collect(link);
  return modalResponse;
}

std::vector<std::string> FakeWindowHost::MenuTitles() {
  std::vector<std::string> titles;
  for (const Menu& m : menus) titles.push_back(m.title);
  return titles;
}

std::vector<std::string> FakeWindowHost::MenuItemTitles(size_t menu) {
  std::vector<std::string> titles;
  for (const MenuItem& item : menus.at(menu).items) titles.push_back(item.title);
  return titles;
}

// Later menus move down by one index. The index must be valid, as erase does not check it, unlike
// the at() calls around it.
void FakeWindowHost::RemoveMenu(size_t menu) { menus.erase(menus.begin() + static_cast<ptrdiff_t>(menu)); }

void FakeWindowHost::SetMenuItemHidden(size_t menu, size_t item, bool hidden) {
  menus.at(menu).items.at(item).hidden = hidden;
}

bool FakeWindowHost::AddPluginsMenuItem(const std::string& title, std::function<void()> chosen) {
  for (Menu& menu : menus) {
    std::string lower = menu.title;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != "plugins") continue;
    menu.items.push_back({title});
    // The action is only kept, in the order of adding; the test calls it to act as a click.
    pluginActions.push_back(std::move(chosen));
    return true;
  }
  return false;
}

}  // namespace testsupport
