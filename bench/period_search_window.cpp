// The period search a user runs from the search window, at order 4 over 20,000 trial periods, on
// the Eros light curve (215 points) and the 3,000-point curve: the search over the light-curve
// window's points through its completion (periodogram list, choice of the period, period-list rows,
// periodogram refresh, the period set on the light curve), beside astropy's chi2 Lomb-Scargle power
// of the same model over the same points and trial periods. The one-core rows run one worker and
// give processor time (cpu_s); the pool rows run one worker per processor the process may use and
// give wall time (pool_wall_s). Astropy runs on one core and is compared in processor time with the
// one-core rows.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "lightcurve/alcdef_reader.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/period_list_dlg.h"
#include "lightcurve/period_search_dlg.h"
#include "lightcurve/periodogram_dlg.h"
#include "platform/main_thread.h"
#include "period_search_bench.h"

namespace {

constexpr int kTrials = 20000;
constexpr int kOrder = 4;

// The processors this process may run on (taskset narrows them).
int AllowedProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, CPU_COUNT(&set));
}

// The plot of a light-curve or periodogram window without a screen.
class PlotView : public LightcurveWindowView {
 public:
  CLightcurveCtrl* GetLightcurveCtrl() override { return &ctrl; }
  void SetMenuChecked(const char*, bool) override {}
  void SetAxisRangeSpan(bool, double, double) override {}
  void SetVertRangeInverted(bool) override {}
  std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override { return std::nullopt; }
  void OpenInTextEditor(const std::string&) override {}
  CLightcurveCtrl ctrl;
};

class ListView : public PeriodListView {
 public:
  void ReloadTable() override {}
  void SetPeriodColumnTitle(const std::string&) override {}
  std::vector<int> SelectedRows() override { return {}; }
};

class SearchView : public PeriodSearchView {
 public:
  void SetFieldText(PeriodSearchField field, const std::string& text) override { fields[field] = text; }
  std::string FieldText(PeriodSearchField field) const override {
    auto it = fields.find(field);
    return it != fields.end() ? it->second : std::string();
  }
  void SetFitOrderIndex(int) override {}
  void SetTimeUnitIndex(int) override {}
  void SetFindButton(const std::string&, bool) override {}
  void SetProgress(int) override {}
  void SetPhaseSlider(int) override {}
  void SetShiftPhaseTitle(const std::string&) override {}
  void SetAmpThreshold(bool) override {}
  void SetAmpLimitsEnabled(bool) override {}
  std::map<PeriodSearchField, std::string> fields;
};

// The period list's host: the light-curve window and the search.
class ListHost : public PeriodWindowsHost {
 public:
  CLightcurveDlg* GetDlgLightcurve() override { return lightcurve; }
  CPhotometryDlg* GetDlgPhotometry() override { return nullptr; }
  PeriodWindowsSearch* GetPeriodSearch() override { return search; }
  CLightcurveDlg* lightcurve = nullptr;
  PeriodWindowsSearch* search = nullptr;
};

// The light-curve, periodogram, period-list and search windows' logic as the program holds them.
class Windows : public PeriodSearchHost, public LightcurveHost, public PeriodogramHost {
 public:
  Windows(const LcPointList& points, int processors) : processors(processors) {
    lightcurve = std::make_unique<CLightcurveDlg>(static_cast<LightcurveHost&>(*this));
    lightcurve->InitWindow(&lightcurveView);
    *lightcurve->GetPoints() = points;
    periodogram = std::make_unique<CPeriodogramDlg>(static_cast<PeriodogramHost&>(*this), periodogramView);
    periodogram->OnInitDialog();
    list = std::make_unique<CPeriodListDlg>(listHost, &listView);
    search = std::make_unique<CPeriodSearchDlg>(static_cast<PeriodSearchHost&>(*this), &searchView);
    search->OnInitDialog();
    listHost.lightcurve = lightcurve.get();
    listHost.search = search.get();
  }
  CLightcurveDlg* GetDlgLightcurve() override { return lightcurve.get(); }
  CPeriodogramDlg* GetDlgPeriodogram() override { return periodogram.get(); }
  CPeriodListDlg* GetDlgPeriodList() override { return list.get(); }
  CPeriodManagerDlg* GetDlgPeriodManager() override { return nullptr; }
  CCircumstancesDlg* GetDlgCircumstances() override { return nullptr; }
  void ShowWndPeriodogram() override {}
  void ShowWndPeriodList() override {}
  int GetProcessorCount() override { return processors; }
  CPhotometryDlg* GetDlgPhotometry() override { return nullptr; }
  LightcurvePeriodSearch* GetPeriodSearch() override { return search.get(); }
  CLCGraphSettingsDlg* GetDlgLCGraphSettings() override { return nullptr; }
  CPhotoMeasurementsDlg* GetDlgPhotoMeasurements() override { return nullptr; }
  CSessionPlannerDlg* GetDlgSessionPlanner() override { return nullptr; }
  void ShowObservationInViewer(const OBSERVATION_ENTRY&, const OBSERVATION_ENTRY*) override {}
  void ShowWindowByName(const char*) override {}
  void CloseLightcurve() override {}
  void ClosePeriodogram() override {}

  int processors;
  ListHost listHost;
  PlotView lightcurveView, periodogramView;
  ListView listView;
  SearchView searchView;
  std::unique_ptr<CLightcurveDlg> lightcurve;
  std::unique_ptr<CPeriodogramDlg> periodogram;
  std::unique_ptr<CPeriodListDlg> list;
  std::unique_ptr<CPeriodSearchDlg> search;
};

LcPointList ErosPoints() {
  AlcdefBlockList blocks;
  LcPointList points;
  if (ReadAlcdefFile(NORVEX_SHARED_DIR "/data/alcdef/433_Eros_LCO_2019-01_ALCDEF.txt", &blocks)) {
    for (const auto& block : blocks) {
      for (const ALCDEF_DATA_POINT& d : block->points) {
        LC_POINT p;
        p.time = d.jd;
        p.magnitude = d.mag;
        p.magError = d.magErr;
        points.push_back(p);
      }
    }
  }
  FreeAlcdefBlocks(&blocks);
  return points;
}

LcPointList CurvePoints(int which) { return which == 0 ? ErosPoints() : periodbench::Curve3000(); }
const char* CurveName(int which) { return which == 0 ? "Eros" : "3000 points"; }

// The last one-core search of each curve: its trial periods, best period and processor seconds.
struct SearchRecord {
  std::vector<double> periods;
  double best = 0;
  double cpu = 0;
};
std::map<int, SearchRecord>& Records() {
  static std::map<int, SearchRecord> records;
  return records;
}

// An application-data folder of the benchmark's own with the search settings of the runs.
void UseOwnAppData(int threads) {
  static const std::string dir = [] {
    const auto path = std::filesystem::temp_directory_path() / ("norvex_bench_period_window_" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    setenv("NORVEX_APPDATA", path.c_str(), 1);
    return path.string();
  }();
  SETTINGS_PERIOD_SEARCH settings;
  settings.start = 2.0;
  settings.stop = 12.0;
  settings.steps = kTrials;
  settings.fitOrder = kOrder;
  settings.timeUnit = 2;
  settings.threads = threads;
  SavePeriodSearchSettings(dir + "/" + kPeriodSearchSettingsFile, settings);
}

// range(0): the curve; range(1): 1 for one worker, 0 for one per allowed processor.
void BM_SearchWindow(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const bool oneCore = state.range(1) == 1;
  const LcPointList points = CurvePoints(which);
  if (points.empty()) return state.SkipWithError("the Eros file is missing from the shared data");
  state.SetLabel(std::string(CurveName(which)) + (oneCore ? ", one core" : ", pool"));
  platform::PlainLoop& loop = platform::DefaultPlainLoop();
  const int threads = oneCore ? 1 : AllowedProcessors();
  UseOwnAppData(threads);
  Windows windows(points, threads);
  double wall = 0;
  const double cpuStart = periodbench::ProcessSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    windows.search->OnFindPeriod();
    loop.RunUntil([&windows] { return !windows.search->IsRunning(); }, 600);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(wall);
  }
  const double cpu = periodbench::ProcessSeconds() - cpuStart;
  const double best = windows.search->GetPeriod();
  if (oneCore) {
    state.counters["cpu_s"] = cpu;
  } else {
    state.counters["pool_wall_s"] = wall;
    state.counters["pool_threads"] = threads;
  }
  state.counters["best_h"] = best * 24;
  state.counters["trials"] = static_cast<double>(windows.periodogram->GetPoints().size());
  state.counters["list_rows"] = static_cast<double>(windows.list->Rows().size());
  if (!oneCore) return;
  SearchRecord record;
  record.best = best;
  record.cpu = cpu;
  for (const LC_POINT& trial : windows.periodogram->GetPoints()) record.periods.push_back(trial.time);
  Records()[which] = std::move(record);
}
BENCHMARK(BM_SearchWindow)
    ->ArgNames({"curve", "one_core"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

// Runs after the one-core search of the same curve and takes its trial periods.
void BM_AstropyChi2SameGrid(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  state.SetLabel(std::string(CurveName(which)) + ", one core");
  auto it = Records().find(which);
  if (it == Records().end() || it->second.periods.empty()) return state.SkipWithError("the one-core search did not run");
  const SearchRecord& search = it->second;
  periodbench::AstropyResult result;
  for (auto _ : state) {
    result = periodbench::AstropyChi2(NORVEX_BENCH_DIR, CurvePoints(which), kOrder, search.periods);
    if (!result.ok) return state.SkipWithError("lombscargle_chi2.py failed (is python3-astropy installed?)");
    state.SetIterationTime(result.seconds);
  }
  state.counters["cpu_s"] = result.cpu;
  state.counters["best_h"] = result.best * 24;
  state.counters["same_best"] = result.best == search.best ? 1 : 0;
  state.counters["cpu_over_ours"] = result.cpu / search.cpu;  // astropy's processor time over the one-core row's
}
BENCHMARK(BM_AstropyChi2SameGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
