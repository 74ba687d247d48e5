// The namespace-qualified name of a class, written with dots ("ZarvoGames.GameManager"):
// the name pools and log lines use.
#pragma once
#include <string>
#include <typeinfo>

namespace ZarvoGames {

std::string FullTypeName(const std::type_info& type);
// The name without its namespaces ("GameManager").
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeNameOf() {
  static const std::string name = FullTypeName(typeid(T));
  return name;
}

}  // namespace ZarvoGames
