// Status-name tables of the device self-test.
#include "compute/opencl_status_names.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of a status table. The names are string literals, so a pointer to one stays valid for
// the whole run.
struct StatusNameEntry {
  int code;
  const char* name;
};

// Each table covers one group of calls, so a code such as -30 appears in several. The search is
// linear and does not depend on the rows being sorted.
constexpr StatusNameEntry kBufferStatusNames[] = {
    {-61, "CL_INVALID_BUFFER_SIZE"}, {-57, "CL_INVALID_EVENT_WAIT_LIST"}, {-38, "CL_INVALID_MEM_OBJECT"},
    {-37, "CL_INVALID_HOST_PTR"},    {-36, "CL_INVALID_COMMAND_QUEUE"},   {-34, "CL_INVALID_CONTEXT"},
    {-30, "CL_INVALID_VALUE"},       {-6, "CL_OUT_OF_HOST_MEMORY"},       {-4, "CL_MEM_OBJECT_ALLOCATION_FAILURE"},
};

constexpr StatusNameEntry kBuildStatusNames[] = {
    {-59, "CL_INVALID_OPERATION"}, {-44, "CL_INVALID_PROGRAM"}, {-43, "CL_INVALID_BUILD_OPTIONS"},
    {-42, "CL_INVALID_BINARY"},    {-33, "CL_INVALID_DEVICE"},  {-30, "CL_INVALID_VALUE"},
    {-11, "CL_BUILD_PROGRAM_FAILURE"}, {-6, "CL_OUT_OF_HOST_MEMORY"}, {-3, "CL_COMPILER_NOT_AVAILABLE"},
};

constexpr StatusNameEntry kCreateKernelStatusNames[] = {
    {-47, "CL_INVALID_KERNEL_DEFINITION"}, {-46, "CL_INVALID_KERNEL_NAME"}, {-45, "CL_INVALID_PROGRAM_EXECUTABLE"},
    {-44, "CL_INVALID_PROGRAM"},           {-30, "CL_INVALID_VALUE"},       {-6, "CL_OUT_OF_HOST_MEMORY"},
    {-5, "CL_OUT_OF_RESOURCES"},
};

// The array reference lets the compiler deduce N, so a row can be added without updating a length.
// A code that is not listed gives nullptr, which callers must replace before building a string.
template <size_t N>
const char* FindStatusName(const StatusNameEntry (&table)[N], int status) {
  const auto it = std::find_if(std::begin(table), std::end(table), [status](const StatusNameEntry& e) { return e.code == status; });
  return it != std::end(table) ? it->name : nullptr;
}

}  // namespace

// Only the buffer table is searched: -30 gives "CL_INVALID_VALUE", while -5 gives "status=[-5]"
// although the kernel table below names it.
std::string OpenCLStatusName(int status) {
  if (const char* name = FindStatusName(kBufferStatusNames, status)) return name;
  return "status=[" + std::to_string(status) + "]";
}

// Unlike OpenCLStatusName, the fallback drops the number, so a caller that needs the code must log
// it itself.
std::string OpenCLBuildStatusName(int status) {
  const char* name = FindStatusName(kBuildStatusNames, status);
  return name != nullptr ? name : "<Unknown>";
}

// The brackets surround name and fallback alike: -46 gives "status=[CL_INVALID_KERNEL_NAME]".
std::string OpenCLCreateKernelStatusLine(int status) {
  const char* name = FindStatusName(kCreateKernelStatusNames, status);
  return std::string("status=[") + (name != nullptr ? name : "UNKNOWN/UNHANDLED") + "]";
}
