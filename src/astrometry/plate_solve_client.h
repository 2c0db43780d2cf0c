// The client of the remote solve service for one image: work folder, upload of the XY list, the
// three polling phases (queue, solve, verification), the download of the solution and its
// application to the image file. Runs on the plate-solve worker thread and reports through the
// environment's status log.
#pragma once

#include <string>

#include "astrometry/plate_solve_env.h"

class CFITSHeader;

// What SubmitImage sends besides the list.
struct SOLVE_SUBMIT {
  int downsample = 4;
  int mode = 1;
  bool useExpected = false;
  int referenceIndex = 0;
  double expectedRa = 0, expectedDec = 0, searchRadius = 15;
  double scaleLower = 0.2, scaleUpper = 10;
  bool solveAll = false;
};

// What SubmitImage learnt of the reference image.
struct SOLVE_IMAGE_INFO {
  double obsTime = 0, exposure = 0;
  int imageCount = 0, width = 0, height = 0;
};

// Work-folder files.
constexpr const char* kXYListFile = "plate_solve_online_xy_list";
constexpr const char* kUploadReplyFile = "response_plate_solve_online.txt";
constexpr const char* kQueueFile = "response_plate_solve_queue.txt";
constexpr const char* kDoneFile = "response_plate_solve_done.txt";
constexpr const char* kVerifyFile = "response_plate_solve_verify_solution.txt";
constexpr const char* kSolutionFile = "response_plate_solve_solution.wcs";

// Polling schedule: first request after 3 s, then every 6 s, for at most 120 s per phase.
constexpr double kPollFirstWait = 3;
constexpr double kPollInterval = 6;
constexpr double kPollLimit = 120;

class PlateSolveClient {
 public:
  explicit PlateSolveClient(const PlateSolveEnv& env) : env_(env) {}

  void CreateWorkFolder() const;
  void DeleteWorkFolder() const;
  // Loads the reference image, writes its XY list (row limit 9000) and uploads it.
  bool SubmitImage(const SOLVE_SUBMIT& submit, SOLVE_IMAGE_INFO* info) const;
  bool UploadXYList(const std::string& listPath, const SOLVE_SUBMIT& submit, const SOLVE_IMAGE_INFO& info) const;
  // The multipart body of the single upload; empty with a status line when the list is unusable.
  std::string FormatContentFromFile(const std::string& listPath, const SOLVE_SUBMIT& submit,
                                    const SOLVE_IMAGE_INFO& info) const;

  bool CheckQueueStatus(bool batch) const;
  bool CheckSolveStatus() const;
  bool CheckVerification() const;
  // -2 service answered 404, -1 failure, else the queue value.
  int QueryQueue(const std::string& id1, const std::string& id2, bool batch) const;
  // 2 not there yet, -1 failure, else CheckDoneFile.
  int QueryDone(const std::string& id1, const std::string& id2, bool batch) const;
  // 1 verified, 2 not yet, -1 failure.
  int QueryVerification(const std::string& id1, const std::string& id2) const;
  bool RetrieveSolution(std::string* id2) const;

  // GET https://host + path into the work file: 0 downloaded, 2 the service answered 404, -1 any
  // other status or a write failure (reported).
  int DownloadFile(const std::string& path, const std::string& localFile) const;
  // POST a ready multipart body; the reply replaces the upload reply file.
  bool PostBody(const std::string& path, const std::string& body) const;

  bool ApplySolutionToImage(int index, bool isReference, double* pixelScale) const;

  const PlateSolveEnv& env() const { return env_; }

 private:
  const PlateSolveEnv& env_;
};

// Rewrites the image file's header: its plate-solution cards replaced by those of the solution
// header (a file path, or `length` bytes at `bytes` when length > 0) and T_IS_REF = 'T' or 'F';
// the data stay byte for byte. The file is replaced through a temporary file.
bool ApplySolution(const PlateSolveEnv& env, const std::string& imagePath, const std::string& solutionPath,
                   const char* bytes, long length, bool isReference);
