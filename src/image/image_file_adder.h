// Adding a batch of files to the image list: the batch is put in order and converted on a pool
// thread (ImageFileConverter), one entry per resulting FITS file is made on the main thread, the
// list is refreshed and MSG_FILES_ADDED (wParam: the follow-up code) is posted to the window to
// notify, or to the list's host when there is none. An empty batch still posts its message.
#pragma once

#include <string>
#include <vector>

#include "image/image_file_converter.h"

class CImageManagerDlg;
class CWnd;
class ImageListHost;

// The programs that later adds use; until set, DefaultConversionTools(). Any thread.
void SetConversionTools(const CONVERSION_TOOLS& tools);
CONVERSION_TOOLS GetConversionTools();

// Empties `paths` and adds them as one job. With wait, a caller off the main thread returns when
// the entries are in and the message is posted; the main thread never waits (it runs the entry
// stage).
void AddImageFiles(CImageManagerDlg* list, std::vector<std::string>& paths, CWnd* notify, int msgCode, bool wait);

// The conversion stage on the calling thread: FilterDuplicateFiles, the conversions into the
// custom folder of the output-folder policy (when that policy is chosen), then one status line
// "[ OK ] Added file <path>" per resulting file. Returns the FITS files to enter.
std::vector<std::string> ConvertAddedFiles(std::vector<std::string> paths, const CONVERSION_TOOLS& tools);

// The entry stage, on the main thread: one entry per file (also when its header cannot be read),
// the host's stacked-image flag, the refresh and the progress text "Ready".
void EnterFiles(CImageManagerDlg& list, const std::vector<std::string>& fitsPaths);
// MSG_FILES_ADDED (msgCode, 0) to notify, or to the host (when given) when notify is null.
void PostFilesAdded(ImageListHost* host, CWnd* notify, int msgCode);
// EnterFiles, then PostFilesAdded.
void AddFilesToList(CImageManagerDlg& list, const std::vector<std::string>& fitsPaths, CWnd* notify, int msgCode);
