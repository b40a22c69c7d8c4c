#pragma once
#include <string_view>

namespace engine {

// The name of a delayed call that components of class `Owner` schedule (Component::Invoke). Each
// class declares one constant per call it makes, so a misspelt name does not compile, and a name used
// on a component of another class is reported, as it could only match nothing there.
template <class Owner>
class CallName {
 public:
  explicit constexpr CallName(std::string_view name) : name_(name) {}
  constexpr std::string_view name() const { return name_; }

 private:
  std::string_view name_;
};

}  // namespace engine
