// The store of known-object copies that tracks refer to.
#include "review/known_object_copies.h"

#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

struct CopyStore {
  std::mutex mutex;  // guards both members
  std::deque<OBJ_KNOWN> copies;  // a deque keeps every element's address while it grows
  std::map<std::tuple<std::string, std::string, int32_t>, OBJ_KNOWN*> index;
};

CopyStore& Store() {
  static CopyStore store;
  return store;
}

std::string FieldText(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

}  // namespace

OBJ_KNOWN* KnownObjectCopies::Keep(const OBJ_KNOWN& object) {
  CopyStore& store = Store();
  auto key = std::make_tuple(FieldText(object.number, sizeof object.number),
                             FieldText(object.name, sizeof object.name), object.source_key);
  std::lock_guard<std::mutex> lock(store.mutex);
  const auto found = store.index.find(key);
  if (found != store.index.end()) return found->second;
  store.copies.push_back(object);
  OBJ_KNOWN* copy = &store.copies.back();
  TerminateObjKnownTexts(copy);
  store.index.emplace(std::move(key), copy);
  return copy;
}

size_t KnownObjectCopies::Count() {
  CopyStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  return store.copies.size();
}
