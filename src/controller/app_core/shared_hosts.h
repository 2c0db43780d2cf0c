// What one host folder of the controller lends the others: hosts made over the controller, each
// given as its subsystem's own interface, and the controller-wide services that one host folder
// keeps for all. A host folder includes this header, never another host folder's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orbits/object_repositories.h"
#include "photometry/comp_star_selection.h"

class ArtSatHost;
class CAppCore;
class FindOrbClient;
class FindOrbClientHost;
class LarsonSekaninaHost;
class ObsCodesWindowHost;
class RepositoryViewHost;
class ReportHost;
class TrackNavigatorHost;
class VerifyTrackHost;
class ViewerHost;
struct FINDORB_ORBIT;

// Hosts made over the controller, a new one each call.
std::unique_ptr<ReportHost> MakeReportHost(CAppCore& core);
std::unique_ptr<TrackNavigatorHost> MakeTrackNavigatorHost();
std::unique_ptr<VerifyTrackHost> MakeVerifyTrackHost();
std::unique_ptr<ViewerHost> MakeViewerHost();
std::unique_ptr<ObsCodesWindowHost> MakeObsCodesWindowHost();
std::unique_ptr<RepositoryViewHost> MakeRepositoryViewHost();
std::unique_ptr<FindOrbClientHost> MakeFindOrbClientHost();
std::unique_ptr<LarsonSekaninaHost> MakeLarsonSekaninaHost(CAppCore& core);

// The orbits folder's: the process's orbit-fit client over the controller's host (created on first
// use); the repositories window run modally in `mode` (0: repositories, 1: a file), true after OK
// with the selected entries (mode 0) or the chosen file (mode 1); the repository view run modally
// on `folder` (1: choosing a file, 0: browsing), its code returned with the chosen file in *chosen.
FindOrbClient& AppFindOrbClient();
bool SelectRepositories(int mode, std::vector<REPOSITORY_RECORD>* selection, std::string* chosenFile);
int ShowRepositoryView(int mode, const std::string& folder, std::string* chosen);

// The satellites folder's: the process's one satellite-query host, and the fast-mover results'
// field centre, which that window sets while it holds one (main thread; an empty function: none).
ArtSatHost& AppArtSatHost();
void SetArtSatFastTrackerFieldCentre(std::function<bool(double* ra, double* dec)> centre);

// The automation folder's: the orbit of an unattended run's target observations, reached from the
// orbit-fit result window and the image list (main thread). A fit loaded while the run waits for
// it: the dataset ephemeris of the orbit is computed next. The dataset ephemeris generated while
// the run waits for it: the run's step 1 comes again.
void TakeAutoRunTargetOrbit(const FINDORB_ORBIT& orbit);
void ContinueAutoRunAfterEphemeris();

// The photometry folder's: a copy of the active comparison stars for a measurement; empty while the
// list's window is closed or the list is empty.
CompStarList CopyActiveCompStars();

// The viewer folder's: a copy of the pixels the image viewer shows now and its image size; false
// while it is closed.
bool CopyViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height);
