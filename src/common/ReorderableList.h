// The list type of scene configuration: a plain list behind a small forwarding interface.
#pragma once
#include <algorithm>
#include <vector>

namespace ZarvoGames {

class BaseReorderableList {
 public:
  virtual ~BaseReorderableList() = default;
};

template <class T>
class ReorderableList : public BaseReorderableList {
 public:
  std::vector<T> List;

  int Count() const { return static_cast<int>(List.size()); }
  void Add(const T& element) { List.push_back(element); }
  void Add(T&& element) { List.push_back(std::move(element)); }
  // Removes the first equal element; false when there is none.
  bool Remove(const T& element) {
    auto it = std::find(List.begin(), List.end(), element);
    if (it == List.end()) return false;
    List.erase(it);
    return true;
  }
  T& operator[](int index) { return List[index]; }
  const T& operator[](int index) const { return List[index]; }

  auto begin() { return List.begin(); }
  auto end() { return List.end(); }
  auto begin() const { return List.begin(); }
  auto end() const { return List.end(); }
};

}  // namespace ZarvoGames
