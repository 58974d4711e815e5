#pragma once
// Readable C++ type names ("Core::Mgr::EventMgr") for object names and log lines.
#include <string>
#include <typeinfo>

namespace Engine {

std::string DemangleTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
  return DemangleTypeName(typeid(T));
}

}  // namespace Engine
