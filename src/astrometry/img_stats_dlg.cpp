// The image statistics tool: sample, workers, progress, abort and the report's rows.
#include "astrometry/img_stats_dlg.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "astrometry/catalog_star_list.h"
#include "astrometry/img_stat_row.h"
#include "astrometry/star_catalog.h"
#include "core/message_box.h"
#include "core/text_values.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"

namespace {

constexpr int kMaxImgStatsWorkers = 6;

void ShowImgStatsError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

}  // namespace

struct CImgStatsDlg::Run {
  CImgStatsDlg* owner = nullptr;  // main thread only; null once the window's logic is gone
  int maxStars = 0;
  CatalogStarList sample;  // unchanged while the workers run
  std::shared_ptr<const IMG_STATS_SCENE> scene;  // null: the workers end at once
  std::vector<std::unique_ptr<StarCatalog>> catalogs;  // one per worker
  WndHandle receiver;
  std::atomic<bool> abort{false};
  std::atomic<int> collected{0};  // changed under the lock; progress reads it without

  std::mutex lock;
  std::vector<bool> running;  // per worker
  bool collecting = false;
};

namespace {

using ImgStatsRun = CImgStatsDlg::Run;

// Main thread: the owner's view while this run is still the owner's current one.
template <class F>
void WithImgStatsView(ImgStatsRun& run, ImgStatsView* view, F&& f) {
  if (run.owner != nullptr && view != nullptr) f(*view);
}

}  // namespace

// The worker's side, in a class so that it may reach the owner's view.
class ImgStatsWorker {
 public:
  ImgStatsWorker(std::shared_ptr<ImgStatsRun> run, int index, ImgStatsView* view)
      : run_(std::move(run)), index_(index), view_(view) {}

  void operator()() {
    if (run_->scene) MeasureOwnStars();
    Finish();
  }

 private:
  void MeasureOwnStars() {
    ImgStatsRun& run = *run_;
    const int workers = static_cast<int>(run.running.size());
    const size_t goal = std::min(run.sample.size(), static_cast<size_t>(run.maxStars));
    const StarCatalog& catalog = *run.catalogs[index_];
    for (size_t n = index_; n < run.sample.size(); n += workers) {
      ReportProgress(goal);
      if (run.abort) return;
      auto row = MeasureImgStatRow(*run.scene, catalog, run.sample[n]);
      if (!row) continue;
      // A row is sent only when it fits under the cap, so the report never receives more than
      // Max Stars rows.
      int count = 0;
      {
        std::lock_guard<std::mutex> guard(run.lock);
        count = run.collected.load();
        if (count >= run.maxStars) return;
        run.collected = ++count;
      }
      run.receiver.Deliver(MessageEnvelope::WithLParam(MSG_IMG_STATS_ROW, run.maxStars,
                                                       MessagePayload::Object(std::make_unique<IMG_STAT>(*row))),
                           MessageDelivery::kSend);
      ReportProgress(goal);
      if (count >= run.maxStars) return;
    }
  }

  void ReportProgress(size_t goal) {
    const double percent = goal > 0 ? static_cast<int>(run_->collected.load() * 100.0 / goal) : 0;
    ImgStatsRun* run = run_.get();
    ImgStatsView* view = view_;
    platform::RunOnMainSync([run, view, percent] {
      WithImgStatsView(*run, view, [percent](ImgStatsView& v) { v.RaiseProgress(percent); });
    });
  }

  // The last worker to end closes the collection and tells the report, once.
  void Finish() {
    ImgStatsRun& run = *run_;
    run.catalogs[index_].reset();
    {
      std::lock_guard<std::mutex> guard(run.lock);
      run.running[index_] = false;
      const bool others = std::any_of(run.running.begin(), run.running.end(), [](bool r) { return r; });
      if (others || !run.collecting) return;
      run.collecting = false;
    }
    run.abort = false;
    ImgStatsView* view = view_;
    std::shared_ptr<ImgStatsRun> keep = run_;
    platform::RunOnMainSync([keep, view] {
      WithImgStatsView(*keep, view, [](ImgStatsView& v) {
        v.SetStartTitle("Start");
        v.ResetProgress();
      });
      keep->receiver.Deliver(MessageEnvelope::Plain(MSG_IMG_STATS_DONE, 0, 0), MessageDelivery::kSend);
    });
  }

  std::shared_ptr<ImgStatsRun> run_;
  int index_;
  ImgStatsView* view_;
};

CImgStatsDlg::CImgStatsDlg(ImgStatsView* view, ImgStatsHost* host) : m_pView(view), m_pHost(host) {}

CImgStatsDlg::~CImgStatsDlg() {
  if (!m_run) return;
  m_run->owner = nullptr;
  m_run->abort = true;
}

void CImgStatsDlg::OnLoad() {
  ReadImgStatsSettings(&m_settings);
  if (!m_pView) return;
  m_pView->SetMaxStarsText(std::to_string(m_settings.maxStars));
  const int selected = m_settings.selection == 0 || m_settings.selection == 1 ? m_settings.selection : 0;
  m_pView->SetSelectionItems({"Fixed", "Random"}, selected);
  m_pView->ResetProgress();
}

bool CImgStatsDlg::IsCollecting() const {
  if (!m_run) return false;
  std::lock_guard<std::mutex> guard(m_run->lock);
  return m_run->collecting;
}

int CImgStatsDlg::GetCollectedCount() const { return m_run ? m_run->collected.load() : 0; }

int CImgStatsDlg::GetWorkerCount() const { return m_run ? static_cast<int>(m_run->running.size()) : 0; }

const CatalogStarList& CImgStatsDlg::GetSample() const {
  static const CatalogStarList kNoSample;
  return m_run ? m_run->sample : kNoSample;
}

void CImgStatsDlg::OnStart() {
  if (!m_pView || !m_pHost) return;
  if (IsCollecting()) {
    m_pView->SetStartTitle("Aborting...");
    m_run->abort = true;
    return;
  }
  const int maxStars = TextIntValue(m_pView->GetMaxStarsText());
  if (maxStars < 1) {
    ShowImgStatsError("'Max Stars' must be at least 1");
    return;
  }
  const int selection = m_pView->GetSelectedIndex();
  if (selection != kImgStatsFixedSample && selection != kImgStatsRandomSample) {
    ShowImgStatsError("Please choose a valid star selection.");
    return;
  }
  m_settings.maxStars = maxStars;
  m_settings.selection = selection;
  SaveImgStatsSettings(m_settings);

  const StarCatalog* catalog = m_pHost->GetStarCatalog();
  if (!catalog) {
    ShowImgStatsError("Star catalog not loaded (1)");
    return;
  }
  // Nothing loaded: the catalogue has no field list yet.
  if (!catalog->HasStars()) {
    ShowImgStatsError("Star catalog not loaded (2)");
    return;
  }
  if (catalog->GetFieldStars().empty()) {
    ShowImgStatsError("Star catalog not loaded (3)");
    return;
  }
  StartCollection(*catalog);
}

void CImgStatsDlg::StartCollection(const StarCatalog& catalog) {
  m_pView->SetStartTitle("Cancel");
  if (m_run) m_run->owner = nullptr;  // a finished run's late main-thread steps leave the view alone
  auto run = std::make_shared<Run>();
  run->owner = this;
  run->maxStars = m_settings.maxStars;

  CatalogStarList field;
  field.reserve(catalog.GetFieldStars().size());
  for (const CATALOG_STAR* star : catalog.GetFieldStars()) field.push_back(*star);
  CopyCatalogStarList(field, run->sample);
  ShuffleCatalogStarList(run->sample, m_settings.selection, m_random);
  TrimCatalogStarList(run->sample, m_settings.maxStars);

  m_pHost->PrepareReport();
  run->receiver = WndHandle(m_pHost->GetReportReceiver());
  run->scene = m_pHost->CaptureScene();

  const int workers = std::clamp(m_pHost->GetProcessorCount(), 1, kMaxImgStatsWorkers);
  run->running.assign(workers, true);
  // The copies are made here on the main thread, where the catalogue is not changing.
  for (int k = 0; k < workers; ++k) run->catalogs.push_back(catalog.Clone());
  run->collecting = true;
  m_run = run;
  m_pView->ResetProgress();
  for (int k = 0; k < workers; ++k) platform::DispatchAsync(ImgStatsWorker(run, k, m_pView));
}
