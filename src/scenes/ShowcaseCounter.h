// Shows a stored count in a label; the text is rebuilt only when the count changes.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

namespace pressmora {

class ShowcaseCounter : public engine::Component {
 public:
  std::string key;
  std::string prefix;
  engine::Ref<engine::Label> label;
  void Update() override;

 private:
  int shown_ = -1;
  std::string text_;
};

}  // namespace pressmora
