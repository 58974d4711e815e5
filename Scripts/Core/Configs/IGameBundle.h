#pragma once
// Asset groups. The enumerator's name is the group's folder in asset addresses
// (IGameBundle::SFX → "SFX" → "SFX/Click.mp3").
#include <string>

namespace Core::Configs {

enum class IGameBundle {
  Sprites = 0,
  Interface = 1,
  Texts = 2,
  SFX = 3,
  Profiles = 4,
};

// The enumerator's name ("SFX"); "" for a value outside the enumeration, which leaves an address
// that starts with "/" and is refused by the catalogue.
inline std::string IGameBundleName(IGameBundle group) {
  switch (group) {
    case IGameBundle::Sprites: return "Sprites";
    case IGameBundle::Interface: return "Interface";
    case IGameBundle::Texts: return "Texts";
    case IGameBundle::SFX: return "SFX";
    case IGameBundle::Profiles: return "Profiles";
  }
  return "";
}

}  // namespace Core::Configs
