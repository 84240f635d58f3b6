// handle_map.cpp: the handle-to-object map of host windows and controls.
#include "host/gui/handle_map.h"

#include <unordered_map>

#include "host/gui/event_context.h"

namespace tabrix {
namespace {

// Binds window handles to reference-counted host objects through one unordered map, created on
// first use. Add stores a reference, Remove moves it out to the caller, and Forget drops the entry
// without giving the reference back. The other lookups go through Find; GetControlByHandle then
// takes one more step, to the found object's routing target.
std::unordered_map<HWND, Ref<EventContext>>& Map() {
  static auto* map = new std::unordered_map<HWND, Ref<EventContext>>;  // outlives static teardown
  return *map;
}

}  // namespace

namespace handle_map {

bool Add(HWND hwnd, EventContext& obj) {
  // emplace leaves an existing entry untouched, so a second Add for the same hwnd answers false
  // and the first object stays bound.
  return Map().emplace(hwnd, Ref<EventContext>(&obj)).second;
}

EventContext* Find(HWND hwnd) noexcept {
  if (!hwnd) return nullptr;
  auto& map = Map();
  auto it = map.find(hwnd);
  return it == map.end() ? nullptr : it->second.get();
}

Ref<EventContext> Remove(HWND hwnd) {
  auto& map = Map();
  auto it = map.find(hwnd);
  if (it == map.end()) return nullptr;
  // The reference is moved out before the erase, so the object outlives its map entry.
  Ref<EventContext> ref = std::move(it->second);
  map.erase(it);
  return ref;
}

void Forget(HWND hwnd) noexcept {
  auto& map = Map();
  auto it = map.find(hwnd);
  if (it == map.end()) return;
  // Without this the erase would release a reference to an object that is already being destroyed.
  it->second.Detach();
  map.erase(it);
}

std::vector<Ref<EventContext>> All() {
  std::vector<Ref<EventContext>> all;
  for (const auto& [hwnd, obj] : Map()) all.push_back(obj);
  return all;
}

}  // namespace handle_map

Ref<EventContext> GetObjectByHandle(HWND hwnd) { return Ref<EventContext>(handle_map::Find(hwnd)); }

Ref<EventContext> GetControlByHandle(HWND hwnd) {
  EventContext* object = handle_map::Find(hwnd);
  return object ? Ref<EventContext>(&object->RoutingTarget()) : nullptr;
}

}  // namespace tabrix
