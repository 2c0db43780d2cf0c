// What a plug-in page's logic asks of the window's web view. The window implements it; every call
// runs on the main thread.
#pragma once

#include <string>

class PluginWebviewView {
 public:
  virtual ~PluginWebviewView() = default;
  // Adds a script that runs at document start, in the main frame only or in every frame.
  virtual void AddUserScript(const std::string& source, bool mainFrameOnly) = 0;
  // Publishes the page's channel to the program under "host" and "rpc" and adds qwebchannel.js and
  // the bridge script (every frame) at document start.
  virtual void InstallBridge(const std::string& bridgeScript) = 0;
  // Whether the view paints its own background behind the page.
  virtual void SetDrawsBackground(bool draws) = 0;
  // Loads the page file; the page may read files of its component folder only.
  virtual void LoadPage(const std::string& pagePath, const std::string& componentFolder) = 0;
  // Starts the script and does not wait for it.
  virtual void EvaluateScript(const std::string& script) = 0;
  // Runs the script and waits for it, delivering other main-thread work meanwhile: the text of a
  // string result, else "null" (an error, another kind of result, or the view closing first). The
  // caller must not rely on the view or on its own logic object still existing after the call.
  virtual std::string EvaluateForResult(const std::string& script) = 0;
  // Ends every evaluation still waiting with "null".
  virtual void CancelEvaluations() = 0;
  // Takes the channel, the user scripts and the navigation checks off the web view.
  virtual void DetachBridge() = 0;
};
