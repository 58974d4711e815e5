#pragma once
// Application-wide asset settings.
#include <string>

namespace Core::Configs {

struct Appcfg {
  // Prefix of every asset address, relative to the catalogue root. Empty: the group folders
  // (Sprites, Interface, Texts, SFX, Profiles, Levels1, ...) sit directly in the root, so
  // "" + "SFX" + "/Click.mp3" is the file <root>/SFX/Click.mp3. A non-empty value must end in "/".
  static std::string BundlePath;
  // File extension of screen templates in the catalogue: "/" + screen name + this.
  static const std::string MoldExtension;
};

}  // namespace Core::Configs
