// The controller as host of the worker-node server and the connection log.
#include "controller/cluster/worker_node_host.h"

#include "cluster/view_node_dlg.h"
#include "cluster/worker_node_server.h"
#include "controller/app_core.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/wnd.h"

static_assert(sizeof(NODE_COMPUTE_BLOCK) >= kClusterComputeBlockSize);

void AppCoreWorkerNodeHost::StartClusterJob(const NODE_COMPUTE_BLOCK& block, const std::vector<std::string>& files) {
  // Sent, not posted: the block and the list live on this thread until the main thread took them.
  m_core.SendMessage(MSG_CLUSTER_JOB, static_cast<int64_t>(reinterpret_cast<intptr_t>(&block)),
                     static_cast<int64_t>(reinterpret_cast<intptr_t>(&files)));
}

void AppCoreWorkerNodeHost::PostClusterReset(int kind) { m_core.PostMessage(MSG_CLUSTER_RESET, 0, kind); }

int AppCoreWorkerNodeHost::GetClusterJobIndex() { return m_core.GetClusterJobIndex(); }

int AppCoreWorkerNodeHost::GetClusterState() { return m_core.GetNodeState(); }

int AppCoreWorkerNodeHost::GetProgressPercent() { return m_core.GetProgressPercent(); }

bool AppCoreConnectionLogHost::IsTrackingActive() const { return g_pAppCore && g_pAppCore->IsTrackingUnderway(); }

int AppCoreConnectionLogHost::GetNodeIndex() const {
  const WorkerNodeServer* server = g_pAppCore ? g_pAppCore->GetWorkerNodeServer() : nullptr;
  return server ? server->GetNodeIndex() : -1;
}

bool AppCoreWorkerNodeClientHost::DeliverReply(NodeReplyWindow which, int code, int64_t wParam, int64_t lParam) {
  if (which == NodeReplyWindow::kController) {
    m_core.HandleMessage(code, wParam, lParam);
    return true;
  }
  const char* name = which == NodeReplyWindow::kManageWorkerNodes ? "WndManageWorkerNodes"
                     : which == NodeReplyWindow::kViewNode        ? "WndViewNode"
                                                                  : "WndClusterStatus";
  CWnd* wnd = m_core.WindowLogicWnd(name);
  if (!wnd) return false;
  wnd->HandleMessage(code, wParam, lParam);
  return true;
}

bool AppCoreWorkerNodeClientHost::HasReferenceImage() {
  return m_core.GetImageCount() > 0 && m_core.GetImage(0) != nullptr;
}

void AppCoreWorkerNodeClientHost::ShowError(const std::string& text) {
  MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
}

bool AppCoreWorkerNodeClientHost::SetViewNodeFolder(const std::string& name, const std::string& hostname,
                                                    int32_t port, const std::string& path) {
  CViewNodeDlg* dlg = m_core.WindowLogic<CViewNodeDlg>("WndViewNode");
  if (!dlg) return false;
  dlg->SetNode(name, hostname, port, path);
  return true;
}

void AppCoreWorkerNodeClientHost::RefreshViewNode() {
  if (CViewNodeDlg* dlg = m_core.WindowLogic<CViewNodeDlg>("WndViewNode")) dlg->OnRefresh();
}
