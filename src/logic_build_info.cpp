// Version of the logic library, so the library always has one translation unit.
namespace norvex {
const char* LogicVersion() { return NORVEX_VERSION; }
}  // namespace norvex
