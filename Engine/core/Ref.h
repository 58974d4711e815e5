#pragma once
// A handle that knows when its object is gone. Objects and components carry a life token; a Ref
// holds a weak reference to it and answers null once the object has been destroyed.
#include <memory>

namespace Engine {

class LifeToken {
public:
  LifeToken() : _token(std::make_shared<char>(0)) {}
  LifeToken(const LifeToken&) : LifeToken() {}  // a copy is a new life
  LifeToken& operator=(const LifeToken&) { return *this; }
  std::weak_ptr<char> Watch() const { return _token; }
  void End() { _token.reset(); }
  bool Alive() const { return static_cast<bool>(_token); }

private:
  std::shared_ptr<char> _token;
};

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr, const LifeToken& life) : _ptr(ptr), _life(life.Watch()) {}
  template <class U>
  Ref(const Ref<U>& other) : _ptr(other.RawUnchecked()), _life(other.Token()) {}

  T* Get() const { return _life.expired() ? nullptr : _ptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  // For conversions between Ref types only.
  T* RawUnchecked() const { return _ptr; }
  const std::weak_ptr<char>& Token() const { return _life; }

private:
  T* _ptr = nullptr;
  std::weak_ptr<char> _life;
};

}  // namespace Engine
