/*
 * Stores named parameters and runs the reactions tied to their values. The integer, bool and float
 * setters find or make the parameter through Get, stop if nothing changed, then store the value.
 * Changed runs the matching states before it raises the event; floats skip the states and only
 * raise it. Plain reads go through Find, so an unknown name or another kind gives zero or false
 * and creates nothing.
 */
#include "engine/tween/Animator.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
const char* KindName(Animator::Kind k) {
  switch (k) {
    case Animator::Kind::Int: return "an integer";
    case Animator::Kind::Bool: return "a bool";
    case Animator::Kind::Float: return "a float";
    case Animator::Kind::Trigger: return "a trigger";
  }
  return "?";
}
}  // namespace

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

Animator::Parameter* Animator::Get(std::string_view name, Kind kind, bool& made) {
  made = false;
  for (Parameter& p : parameters_) {
    if (p.name != name) continue;
    if (p.kind == kind) return &p;
    // A string_view need not end in a null character, so its length is passed along.
    Log::Warning("Animator: parameter '%.*s' is %s, not %s", static_cast<int>(name.size()), name.data(),
                 KindName(p.kind), KindName(kind));
    return nullptr;
  }
  made = true;
  parameters_.push_back(Parameter{std::string(name), kind});
  return &parameters_.back();
}

void Animator::Changed(const Parameter& p) {
  // The value is copied because an apply may set the same parameter again. If the state for 1 sets
  // 2, the states for 2 and their event run inside that call, then this pass goes on with the
  // remaining states for 1.
  const int value = p.intValue;
  const std::string_view name = p.name;
  // Indexing survives an apply that adds states, where deque iterators would not; the added ones
  // are visited too.
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].value == value && states_[i].parameter == name && states_[i].apply) states_[i].apply();
  parameterChanged_.Raise(name);
}

void Animator::SetInteger(std::string_view name, int value) {
  bool made;
  Parameter* p = Get(name, Kind::Int, made);
  // On a new parameter `made` lets a value equal to the default through, so a first set to 0 still
  // runs the state for 0.
  if (!p || (!made && p->intValue == value)) return;
  p->intValue = value;
  Changed(*p);
}

int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->kind == Kind::Int ? p->intValue : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  bool made;
  Parameter* p = Get(name, Kind::Bool, made);
  if (!p || (!made && (p->intValue != 0) == value)) return;
  p->intValue = value ? 1 : 0;
  Changed(*p);
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->kind == Kind::Bool && p->intValue != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  bool made;
  Parameter* p = Get(name, Kind::Float, made);
  if (!p || (!made && p->floatValue == value)) return;
  p->floatValue = value;
  parameterChanged_.Raise(p->name);
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->kind == Kind::Float ? p->floatValue : 0;
}

void Animator::SetTrigger(std::string_view name) {
  bool made;
  Parameter* p = Get(name, Kind::Trigger, made);
  if (!p) return;
  // No equality test here: setting a trigger that is already set notifies again.
  p->intValue = 1;
  Changed(*p);
}

void Animator::ResetTrigger(std::string_view name) {
  bool made;
  // Clears without calling Changed, so no state for 0 runs.
  if (Parameter* p = Get(name, Kind::Trigger, made)) p->intValue = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->kind == Kind::Trigger && p->intValue != 0;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  bool made;
  Parameter* p = Get(name, Kind::Trigger, made);
  if (!p || p->intValue == 0) return false;
  p->intValue = 0;
  return true;
}

void Animator::AddState(std::string_view parameter, int value, std::function<void()> apply) {
  states_.push_back(State{std::string(parameter), value, std::move(apply)});
}

void Animator::ApplyStates() {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].kind == Kind::Float) continue;
    const std::string& name = parameters_[i].name;
    const int value = parameters_[i].intValue;
    for (size_t k = 0; k < states_.size(); ++k)
      if (states_[k].value == value && states_[k].parameter == name && states_[k].apply) states_[k].apply();
  }
}

}  // namespace engine
