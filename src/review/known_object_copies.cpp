// The store of known-object copies that tracks refer to.
#include "review/known_object_copies.h"

#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

// Holds one deque of copies reached through two maps, one keyed by identity and one by identity
// plus predicted values. Keep and KeepAsPredicted build a key and hand it with their map to
// KeepIn, which finds or makes the copy. The same object passed to both gives two copies, and
// Count includes both.
struct CopyStore {
  std::mutex mutex;  // guards the members below
  std::deque<OBJ_KNOWN> copies;  // a deque keeps every element's address while it grows
  std::map<std::tuple<std::string, std::string, int32_t>, OBJ_KNOWN*> index;
  std::map<std::tuple<std::string, std::string, int32_t, double, double, double, double, double>, OBJ_KNOWN*>
      predicted;
};

CopyStore& Store() {
  static CopyStore store;
  return store;
}

// The length is bounded by the field's width, so a text that fills it without a terminator is not
// read past its end.
std::string FieldText(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

// The copy of `index` under `key`, made from `object` when there is none yet.
template <class Index, class Key>
OBJ_KNOWN* KeepIn(CopyStore& store, Index& index, Key key, const OBJ_KNOWN& object) {
  // Held from lookup to insertion, so two threads bringing the same new object cannot both add a
  // copy.
  std::lock_guard<std::mutex> lock(store.mutex);
  const auto found = index.find(key);
  if (found != index.end()) return found->second;
  store.copies.push_back(object);
  OBJ_KNOWN* copy = &store.copies.back();
  TerminateObjKnownTexts(copy);
  index.emplace(std::move(key), copy);
  return copy;
}

}  // namespace

// Predicted values play no part in this key: a later call with another ra returns the first copy,
// still holding the first ra.
OBJ_KNOWN* KnownObjectCopies::Keep(const OBJ_KNOWN& object) {
  CopyStore& store = Store();
  return KeepIn(store, store.index,
                std::make_tuple(FieldText(object.number, sizeof object.number), FieldText(object.name, sizeof object.name),
                                object.source_key),
                object);
}

OBJ_KNOWN* KnownObjectCopies::KeepAsPredicted(const OBJ_KNOWN& object) {
  CopyStore& store = Store();
  return KeepIn(store, store.predicted,
                std::make_tuple(FieldText(object.number, sizeof object.number), FieldText(object.name, sizeof object.name),
                                object.source_key, object.ra, object.dec, object.speed, object.pa, object.mag),
                object);
}

size_t KnownObjectCopies::Count() {
  CopyStore& store = Store();
  std::lock_guard<std::mutex> lock(store.mutex);
  return store.copies.size();
}
