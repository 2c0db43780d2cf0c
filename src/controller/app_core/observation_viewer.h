// The image viewer for showing a measured observation: null while no images are loaded or image 0
// is a track-file placeholder; opened when it is closed.
#pragma once

class CImgViewerDlg;

CImgViewerDlg* ViewerForObservation();
