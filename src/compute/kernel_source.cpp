// Kernel source files: paths, reading and placeholders.
#include "compute/kernel_source.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "compute/kernel_scramble.h"
#include "compute/kernel_table.h"
#include "platform/machine.h"

std::string InstalledKernelFolder(const std::string& executablePath) {
  if (executablePath.empty()) return {};
  // Two steps up from the executable: /opt/app/bin/tool gives /opt/app/share/norvex/000_kernels.
  const std::filesystem::path bin = std::filesystem::path(executablePath).parent_path();
  return (bin.parent_path() / "share" / "norvex" / "000_kernels").string();
}

std::string KernelFolder() {
  // The folder is chosen once, on the first call, and kept for the life of the process; a folder
  // installed later is not noticed.
  static const std::string folder = [] {
    const std::string installed = InstalledKernelFolder(platform::ExecutablePath());
    std::error_code error;
    // The error_code overload does not throw, so an unreadable path counts as absent and the
    // folder set at build time is used.
    if (!installed.empty() && std::filesystem::is_directory(installed, error)) return installed;
    return std::string(NORVEX_KERNELS_DIR);
  }();
  return folder;
}

bool GetKernelFilePath(int type, std::string& path, std::string& name, bool metal) {
  const int id = type - kGpuKernelTypeBase;
  // On an unknown type, path and name are left as they were.
  if (!IsValidKernelId(id)) return false;
  name = GetKernelName(id);
  path = KernelFolder() + "/" + name + (metal ? ".metal" : ".maccl");
  return true;
}

std::optional<std::string> ReadOpenCLKernel(const std::string& path) {
  // Binary mode matters because the bytes are scrambled: any newline translation would change
  // values and shift positions.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::string text;
  char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) text.append(chunk, got);
  // fread returns 0 both at the end and on an error; this check keeps a partly read source from
  // being compiled.
  if (std::ferror(file.get())) return std::nullopt;
  // Unscrambling waits for the whole text because each byte's shift depends on its position in the
  // file, not in its chunk.
  ScrambleBuffer(reinterpret_cast<unsigned char*>(text.data()), text.size(), false);
  return text;
}

void ReplaceAllInSource(std::string& text, const std::string& placeholder, const std::string& value) {
  // An empty placeholder would match at every position and, with an empty value, loop forever.
  if (placeholder.empty()) return;
  size_t at = 0;
  while ((at = text.find(placeholder, at)) != std::string::npos) {
    text.replace(at, placeholder.size(), value);
    // Continuing behind the inserted value keeps a value that contains the placeholder from being
    // replaced again.
    at += value.size();
  }
}

void SubstituteOpenCLPlaceholders(std::string& text, int layers, int localWorkSize) {
  ReplaceAllInSource(text, "REPLACE_WITH_LENGTH", std::to_string(layers));
  ReplaceAllInSource(text, "REPLACE_WITH_HALF_LENGTH", std::to_string(layers / 2));
  ReplaceAllInSource(text, "REPLACE_WITH_LOCAL_WORK_SIZE", std::to_string(localWorkSize));
  // The private-memory lines are always the ones kept here, whereas CreateKernel lets its record
  // choose.
  ReplaceAllInSource(text, "COMMENT_PRIVATE", " ");
  ReplaceAllInSource(text, "COMMENT_LOCAL", "//");
}
