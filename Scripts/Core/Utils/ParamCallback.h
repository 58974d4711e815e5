#pragma once
// A holder for a callback that takes an array of values (the values a caller collected for it).
#include <any>
#include <functional>
#include <utility>
#include <vector>

namespace Core::Utils {

class ParamCallback {
public:
  using Callback = std::function<void(const std::vector<std::any>&)>;

  explicit ParamCallback(Callback callback) : _callback(std::move(callback)) {}

  const Callback& GetCallback() const { return _callback; }
  void SetCallback(Callback callback) { _callback = std::move(callback); }

private:
  Callback _callback;
};

}  // namespace Core::Utils
