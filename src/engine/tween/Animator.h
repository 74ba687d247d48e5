// Integer, bool, float and trigger parameters for a component that decides its own look.
// The owner either listens to ParameterChanged or registers a state per value with AddState;
// a state's apply runs once each time its parameter takes that value. Setting a parameter to
// the value it already has does nothing; the first set of a parameter always counts.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  enum class Kind { Int, Bool, Float, Trigger };

  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // A trigger stays set until the owner consumes or resets it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // True once per SetTrigger.
  bool ConsumeTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

  // Raised with the parameter's name after each real change (and each SetTrigger).
  Event<std::string_view>& ParameterChanged() { return parameterChanged_; }

  // Runs `apply` whenever the parameter becomes `value` (bool: 0 or 1; trigger: 1 on set).
  void AddState(std::string_view parameter, int value, std::function<void()> apply);
  void AddState(std::string_view parameter, bool value, std::function<void()> apply) {
    AddState(parameter, value ? 1 : 0, std::move(apply));
  }
  // Runs the state of every parameter's current value again (after the look was disturbed).
  void ApplyStates();

 private:
  struct Parameter {
    std::string name;
    Kind kind;
    int intValue = 0;  // int, bool or trigger
    float floatValue = 0;
  };
  struct State {
    std::string parameter;
    int value;
    std::function<void()> apply;
  };

  const Parameter* Find(std::string_view name) const;
  // The parameter of that kind, made on first use; null (logged) if it has another kind.
  // `made` tells whether it was just made.
  Parameter* Get(std::string_view name, Kind kind, bool& made);
  void Changed(const Parameter& p);

  // Deques: an apply or listener may add parameters or states while these are walked.
  std::deque<Parameter> parameters_;
  std::deque<State> states_;
  Event<std::string_view> parameterChanged_;
};

}  // namespace engine
