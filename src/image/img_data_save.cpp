// Saving an image object as a 16-bit FITS file: the output file's name and folder, the edited
// header, the big-endian planes with BZERO 32768 and the padding to whole blocks.
#include <cmath>
#include <cstring>
#include <vector>

#include "compute/compute_host.h"
#include "core/atomic_file_writer.h"
#include "core/date_texts.h"
#include "core/output_dir_guard.h"
#include "core/path_utils.h"
#include "image/img_data.h"
#include "image/wcs_keywords.h"

namespace {

// Writes one image object as a FITS file. SaveAsFITS and SaveToOutputDir settle whether and where
// to save, and WriteFITSFile then writes header, planes and zero padding through an
// AtomicFileWriter that is committed last. The header is edited on a copy, but that editing also
// sets the object's m_dBZero and m_dBScale, which the plane writer reads afterwards, so the header
// has to go first. Failures pass through Fail, which keeps the reason in m_szSaveError.
constexpr double kSaveBZero = 32768.0;
constexpr double kSaveBScale = 1.0;

// A text field of a record, up to its first NUL or its end.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  // strnlen stops at N, so a field filled to its last byte without a NUL is still read within its
  // bounds.
  return std::string(field, strnlen(field, N));
}

// Both cards are formatted from the same t; the two calls differ only in the first flag, which is
// set for the date card and clear for the time card.
void SetDateCards(CFITSHeader* header, const char* dateKeyword, const char* timeKeyword, double t) {
  char text[kDateTextSize];
  FormatFITSDateTime(text, true, true, t, 3);
  header->SetString(dateKeyword, text);
  FormatFITSDateTime(text, false, true, t, 3);
  header->SetString(timeKeyword, text);
}

// NAXIS and NAXISn for the planes written; a single plane drops the third axis of the source.
void SetAxes(CFITSHeader* header, int planes, int width, int height) {
  int value = 0;
  // A card that already holds the right value is left alone; a missing or different one is set.
  if (!header->GetInt("NAXIS1", &value) || value != width) header->SetInt("NAXIS1", width);
  value = 0;
  if (!header->GetInt("NAXIS2", &value) || value != height) header->SetInt("NAXIS2", height);
  if (planes > 1) {
    header->SetInt("NAXIS", 3);
    if (header->FindCard("NAXIS3")) {
      header->SetInt("NAXIS3", planes);
    } else {
      // NAXIS3 has to follow NAXIS2 directly, as FITS fixes the order of the axis cards. NAXIS2 is
      // sure to be there, since the lines above set it when it was missing.
      header->InsertCard("NAXIS3", FITSValue::Integer(planes), "", header->FindCardIndex("NAXIS2") + 1);
    }
    return;
  }
  int axes = 2;
  if (header->GetInt("NAXIS", &axes) && axes > 2) {
    header->SetInt("NAXIS", 2);
    // Cards above the new axis count would contradict NAXIS = 2, so a source cube loses NAXIS3 up
    // to NAXIS9 in one go.
    for (int axis = 3; axis <= 9; ++axis) header->RemoveAllKeys("NAXIS" + std::to_string(axis));
  }
}

}  // namespace

// Converts one plane to stored values in scratch and writes it with a single fwrite. scratch must
// hold width * height items; plane itself is not changed. A null plane counts as success, which
// lets WriteFITSFile pass its optional planes without testing them.
bool WriteFITSPlane16(FILE* file, const uint16_t* plane, uint16_t* scratch, int width, int height,
                      double bzero, double bscale) {
  if (!plane) return true;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t i = 0; i < count; ++i) {
    // Inverse of the FITS rule value = BZERO + BSCALE * stored. With 32768 and 1, pixel 0 becomes
    // -32768, pixel 40000 becomes 7232 and pixel 65535 becomes 32767, so the whole 16-bit range
    // fits and the clamp below matters only for other scalings.
    const double stored = std::trunc((plane[i] - bzero) / bscale);
    const double clamped = stored < -32768.0 ? -32768.0 : (stored > 32767.0 ? 32767.0 : stored);
    // The step through int16_t keeps the two's complement bits of a negative value; converting a
    // negative double straight to an unsigned type is undefined.
    const auto bits = static_cast<uint16_t>(static_cast<int16_t>(clamped));
    // Big-endian: the high byte first in memory.
    auto* bytes = reinterpret_cast<uint8_t*>(scratch + i);
    // Bytes are placed by shifting, so the result is the same on any host: 7232 is 0x1C40 and is
    // stored as 1C 40.
    bytes[0] = static_cast<uint8_t>(bits >> 8);
    bytes[1] = static_cast<uint8_t>(bits & 0xFF);
  }
  return std::fwrite(scratch, sizeof(uint16_t), count, file) == count;
}

// Returns false so that callers can record the reason and leave in one statement.
bool CImgData::Fail(const std::string& reason) {
  m_szSaveError = reason;
  return false;
}

// Saves the object's own pixels, since no plane is passed on. The error text is cleared first, so
// a false return with an empty m_szSaveError means the save was aborted or is switched off, not
// that writing failed.
bool CImgData::SaveAsFITS(int index, int count, int width, int height, uint16_t* scratch, bool strip) {
  m_szSaveError.clear();
  if (m_pImageContext && m_pImageContext->IsAbortRequested()) return false;
  GetComputeHost().SetProgressStatus(index, count, "Saving image");
  return SaveToOutputDir(index == 0, nullptr, nullptr, nullptr, width, height, m_szSavePrefix, false,
                         m_bKeepExtension, scratch, strip, "");
}

// force overrides m_bSaveEnabled. A null plane1 stands for m_pPixels, while a null plane2 or
// plane3 means that plane is not written.
bool CImgData::SaveToOutputDir(bool firstImage, const uint16_t* plane1, const uint16_t* plane2,
                               const uint16_t* plane3, int width, int height, const std::string& prefix,
                               bool force, bool keepExtension, uint16_t* scratch, bool strip,
                               const std::string& suffix) {
  m_szSaveError.clear();
  if (!force && !m_bSaveEnabled) return false;
  if (!m_szOutputDir.empty()) {
    std::string error;
    // The folder is prepared before any path in it is opened; firstImage is true for index 0 when
    // the call comes from SaveAsFITS.
    if (!PrepareOutputDir(m_szOutputDir, GetPathDirectory(m_szPath), firstImage, &error)) return Fail(error);
  }
  return WriteFITSFile(BuildSavePath(prefix, keepExtension, suffix), plane1 ? plane1 : m_pPixels, plane2, plane3,
                       width, height, scratch, strip, nullptr);
}

// With suffix "_s", "m31.fits" becomes "m31_s.fit", or "m31_s.fits" when the extension is kept. A
// name without a FITS extension keeps its full text instead: "m31.png" becomes "m31.png_s.fit".
// The prefix is used only when no output folder is set and the file goes beside its source.
std::string CImgData::BuildSavePath(const std::string& prefix, bool keepExtension, const std::string& suffix) const {
  const std::string name = GetPathFilename(m_szPath);
  std::string file;
  if (!keepExtension) {
    file = StripLastExtension(name) + suffix + ".fit";
  } else if (IsFitsExtension(name)) {
    file = StripLastExtension(name) + suffix + "." + GetPathExtension(name);
  } else {
    file = name + suffix + ".fit";
  }
  if (!m_szOutputDir.empty()) return m_szOutputDir + "/" + file;
  const std::string dir = GetPathDirectory(m_szPath);
  return dir.empty() ? prefix + file : dir + "/" + prefix + file;
}

bool CImgData::WriteFITSFile(const std::string& path, const uint16_t* plane1, const uint16_t* plane2,
                             const uint16_t* plane3, int width, int height, uint16_t* scratch, bool strip,
                             const FITS_SAVE_INFO* info) {
  m_szSaveError.clear();
  if (!plane1 || width <= 0 || height <= 0) return Fail("Nothing to save to " + path + ": the image has no pixels.");
  if (!m_pHeader) return Fail("Nothing to save to " + path + ": the image has no header.");
  // Must agree with the planes the loop below really writes, because this number goes into NAXIS3
  // and into the padding length.
  const int planes = 1 + (plane3 ? 1 : 0) + (plane2 ? 1 : 0);

  AtomicFileWriter writer(path);
  if (!writer.IsOpen()) return Fail(writer.Error());
  // Comes before the planes both for the file layout and because EditHeaderForSave sets the
  // scaling they are converted with.
  if (!WriteFITSHeader(writer.File(), planes, width, height, strip, info)) return Fail("Cannot write " + path);

  std::vector<uint16_t> ownScratch;
  // A caller saving many images can pass one buffer for all of them; without it a buffer is made
  // for this call and freed on return.
  if (!scratch) {
    ownScratch.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    scratch = ownScratch.data();
  }
  for (const uint16_t* plane : {plane1, plane2, plane3}) {
    if (!WriteFITSPlane16(writer.File(), plane, scratch, width, height, m_dBZero, m_dBScale)) {
      return Fail("Cannot write " + path);
    }
  }
  // Widened to 64 bits before multiplying, so large images do not overflow int. FITS data must
  // fill whole 2880-byte blocks: one 100 x 100 plane takes 20000 bytes, leaves a rest of 2720 and
  // gets 160 zeros.
  const uint64_t length = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * planes * 2;
  if (const uint64_t rest = length % CFITSHeader::kBlockSize; rest != 0) {
    const std::vector<uint8_t> zeros(CFITSHeader::kBlockSize - rest, 0);
    if (!writer.Write(zeros.data(), zeros.size())) return Fail(writer.Error());
  }
  // Reached only after header, planes and padding have all been written; every earlier failure
  // returns without committing.
  if (!writer.Commit()) return Fail(writer.Error());
  return true;
}

bool CImgData::WriteFITSHeader(FILE* file, int planes, int width, int height, bool strip,
                               const FITS_SAVE_INFO* info) {
  if (!m_pHeader) return false;
  CFITSHeader header;
  // Edits go to a copy, so the cards of the loaded header stay as they were and a second save
  // starts from them again.
  header.CopyFrom(*m_pHeader);
  EditHeaderForSave(&header, planes, width, height, strip, info);
  return header.Write(file);
}

void CImgData::EditHeaderForSave(CFITSHeader* header, int planes, int width, int height, bool strip,
                                 const FITS_SAVE_INFO* info) {
  m_dBScale = kSaveBScale;
  m_dBZero = kSaveBZero;
  header->SetDouble("BSCALE", kSaveBScale);
  header->SetDouble("BZERO", kSaveBZero);
  // Loading rewrote BITPIX; a header that never went through a load is brought in line here.
  int bitpix = 0;
  if (!header->GetInt("BITPIX", &bitpix) || bitpix != 16) {
    header->RemoveKey("BITPIX");
    // Index 1 is the place right after the first card, where FITS requires BITPIX to stand.
    header->InsertCard("BITPIX", FITSValue::Integer(16), "", 1);
  }
  if (m_pImageContext) {
    bool defined = false;
    const OBSERVATORY_INFO profile = m_pImageContext->GetObservatoryCopy(&defined);
    if (defined && profile.apply_qfactor) header->SetDouble("Q_FACTOR", profile.value_qfactor);
  }
  SetAxes(header, planes, width, height);
  // Integrity sums of the source describe other bytes than the ones written.
  header->RemoveAllKeys("CHECKSUM");
  header->RemoveAllKeys("DATASUM");
  ApplySaveInfo(header, info);
  if (m_bDebayered) header->RemoveKey("BAYERPAT");
  // DATE-OBS has just been rewritten with date and time together, so an old TIME-OBS would give a
  // second, conflicting time.
  if (info && info->timePresent) header->RemoveKey("TIME-OBS");
  // Runs after ApplySaveInfo, so it also sees the CDELT and CROTA cards that may have been set
  // there.
  if (strip) RemoveWcsKeywords(header);
  UpdateCalStat(header);
}

// Each group of values has its own present flag; a group that is not flagged leaves the source's
// cards untouched, and a null info changes nothing.
void CImgData::ApplySaveInfo(CFITSHeader* header, const FITS_SAVE_INFO* info) {
  if (!info) return;
  if (info->exposurePresent) {
    header->SetDouble("EXPTIME", info->exposure);
    header->SetDouble("EXPOSURE", info->exposure);
  }
  if (info->timePresent) {
    char text[kDateTextSize];
    FormatFITSDateTime(text, true, true, info->obsTime, 3);
    header->SetString("DATE-OBS", text);
    header->SetString("GPS_SUTC", text);
  }
  if (info->customPresent) header->SetString(FieldText(info->customKeyword), FieldText(info->customValue));
  if (info->airmassPresent) header->SetString("AIRMASS", FieldText(info->airmass));
  if (info->beginPresent) SetDateCards(header, "DATE-BEG", "UT-BEG", info->beginTime);
  if (info->endPresent) SetDateCards(header, "DATE-END", "UT-END", info->endTime);
  if (info->objectPositionPresent) {
    header->SetInt("OBJPOSX", info->objectX);
    header->SetInt("OBJPOSY", info->objectY);
  }
  if (info->mzeroPresent) header->SetDouble("MZERO", info->mzero);
  if (info->stackPresent) {
    // The text "T" is what marks the file as a stack when ReadEntryFromFile reads it back.
    header->SetString("STACK", "T");
    header->SetInt("SUBFRMS", info->subFrames);
  }
  if (info->cdelt1Present) header->SetDouble("CDELT1", info->cdelt1);
  if (info->cdelt2Present) header->SetDouble("CDELT2", info->cdelt2);
  if (info->crota1Present) header->SetDouble("CROTA1", info->crota1);
  if (info->crota2Present) header->SetDouble("CROTA2", info->crota2);
}

// Joins the steps named in the source's CALSTAT with those applied to this object: "BD" in the
// header plus m_bFlatApplied gives "BDF". Letters found in the header also set the member flags,
// which stay set after the save. An uncalibrated image keeps its CALSTAT card unchanged.
void CImgData::UpdateCalStat(CFITSHeader* header) {
  if (!m_bCalibrated) return;
  if (const char* rest = header->GetValueText("CALSTAT")) {
    for (const char c : ParseFITSValue(rest)) {
      if (c == 'B' || c == 'b') m_bBiasApplied = true;
      if (c == 'D' || c == 'd') m_bDarkApplied = true;
      if (c == 'F' || c == 'f') m_bFlatApplied = true;
    }
  }
  std::string letters;
  if (m_bBiasApplied) letters += 'B';
  if (m_bDarkApplied) letters += 'D';
  if (m_bFlatApplied) letters += 'F';
  header->SetString("CALSTAT", letters);
}
