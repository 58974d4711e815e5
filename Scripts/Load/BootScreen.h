#pragma once
// The boot screen, made in code under the interface root rather than from a template, so that it
// can still show a load failure when the asset files themselves are what cannot be read.
//
//   UILoading (canvas above every screen layer)
//     Background, Title
//     LoadNode: Caption (the localized loading text, animated), Bar (two fills), Percent
//     BtnLogin: Label
//     FailNode: Message, BtnRetry: Label
//
// Sizes are canvas units of the 750 x 1334 design. The login button and the failure group start
// switched off; the fills start empty.
namespace Core::Base {
class IButton;
}
namespace Engine {
class Image;
class Runtime;
class SceneObject;
class TextLabel;
}  // namespace Engine

struct BootScreen {
  Engine::SceneObject* overlay = nullptr;  // the loading overlay (UIMgr::uiLoading)
  Engine::SceneObject* loadNode = nullptr;
  Engine::TextLabel* caption = nullptr;    // the loading caption (carries LoadAnimation)
  Engine::TextLabel* percent = nullptr;
  Engine::Image* fill = nullptr;
  Engine::Image* fill2 = nullptr;
  Core::Base::IButton* btnLogin = nullptr;
  Engine::TextLabel* loginLabel = nullptr;
  Engine::SceneObject* failNode = nullptr;
  Engine::TextLabel* failMessage = nullptr;
  Core::Base::IButton* btnRetry = nullptr;
  Engine::TextLabel* retryLabel = nullptr;

  // Sorting order of the overlay's canvas: above every screen layer (OrderLayer) but the log.
  static constexpr int SortingOrder = 1500;

  // In the colours of the saved theme (light or dark), read from the saved-data store.
  static BootScreen Build(Engine::Runtime& runtime, Engine::SceneObject* uiRoot);
  // The saved theme is the dark one.
  static bool DarkTheme();
};
