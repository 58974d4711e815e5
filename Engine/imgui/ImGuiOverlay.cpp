#include "Engine/imgui/ImGuiOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <string>

#include "Engine/core/Log.h"
#include "Engine/imgui/ImmediateUi.h"
#include "Engine/imgui/PanelFont.h"
#include "Engine/platform/Window.h"

namespace Engine {
namespace {

// IImmediateUi on the library's current window. Every text it shows is noted in the panel font,
// and fields and notes keep to the width left in the panels' window.
class ImGuiUi final : public IImmediateUi {
public:
  explicit ImGuiUi(PanelFont& font) : _font(font) {}
  // The right edge of the widest element drawn since the last call, in window points.
  float TakeContentRight() {
    float right = _right;
    _right = 0;
    return right;
  }

  void Space(float height) override { ImGui::Dummy(ImVec2(1, height)); }
  void Label(const std::string& text, float width) override {
    _font.Note(text);
    if (width <= 0) {
      ImGui::TextUnformatted(text.c_str());
      Reach();
      return;
    }
    ImVec2 start = ImGui::GetCursorPos();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text.c_str());
    Reach();
    ImGui::SameLine(start.x + width);
  }
  void Note(const std::string& text, float wrapWidth) override {
    _font.Note(text);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::min(wrapWidth, ImGui::GetContentRegionAvail().x));
    ImGui::TextUnformatted(text.c_str());
    Reach();
    ImGui::PopTextWrapPos();
  }
  void SameLine() override { ImGui::SameLine(); }
  bool TextField(const std::string& id, std::string& value, float width) override {
    _font.Note(value);
    // A fixed buffer: keys and file names are short; longer text is cut at the buffer's end.
    char buffer[512];
    size_t n = std::min(value.size(), sizeof(buffer) - 1);
    value.copy(buffer, n);
    buffer[n] = '\0';
    ImGui::SetNextItemWidth(std::min(width, ImGui::GetContentRegionAvail().x));
    bool changed = ImGui::InputText(("##" + id).c_str(), buffer, sizeof(buffer));
    Reach();
    if (changed) value = buffer;
    return changed;
  }
  bool Button(const std::string& label, float height) override {
    _font.Note(label);
    bool pressed = ImGui::Button(label.c_str(), ImVec2(0, height));
    Reach();
    return pressed;
  }

private:
  void Reach() { _right = std::max(_right, ImGui::GetItemRectMax().x); }
  PanelFont& _font;
  float _right = 0;
};

int WatchEvent(void*, SDL_Event* event) {
  if (ImGui::GetCurrentContext()) ImGui_ImplSDL2_ProcessEvent(event);
  return 0;
}

}  // namespace

struct ImGuiOverlay::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  PanelFont font;
  ImGuiUi ui{font};
  std::optional<Rect> drawnRect;
  float contentRight = 0;
};

ImGuiOverlay::ImGuiOverlay(Window& window) : _impl(std::make_unique<Impl>()) {
  _impl->window = window.sdlWindow();
  _impl->renderer = SDL_GetRenderer(_impl->window);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file next to the program
  _impl->font.Build();
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForSDLRenderer(_impl->window);
  ImGui_ImplSDLRenderer_Init(_impl->renderer);
  SDL_AddEventWatch(WatchEvent, nullptr);
}

ImGuiOverlay::~ImGuiOverlay() {
  SDL_DelEventWatch(WatchEvent, nullptr);
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiOverlay::DrawOverlay(DrawContext&) {
  // Characters the last frame showed for the first time join the atlas before this one.
  if (_impl->font.NeedsBuild()) {
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    _impl->font.Build();
  }
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // The panels lie on a plain window without a title bar: in their area when one is set (what
  // does not fit scrolls), else from the top left, sized to its content.
  const std::optional<Rect> area = ImmediatePanels::Area();
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;
  if (area) {
    ImGui::SetNextWindowPos(ImVec2(area->x, area->y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(area->width, area->height), ImGuiCond_Always);
  } else {
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    flags |= ImGuiWindowFlags_AlwaysAutoResize;
  }
  ImGui::SetNextWindowBgAlpha(0.85f);
  _impl->drawnRect.reset();
  _impl->ui.TakeContentRight();
  if (ImmediatePanels::Count() > 0) {
    ImGui::Begin("Panels", nullptr, flags);
    ImmediatePanels::DrawAll(_impl->ui);
    _impl->contentRight = _impl->ui.TakeContentRight();
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    _impl->drawnRect = Rect{pos.x, pos.y, size.x, size.y};
    ImGui::End();
  }
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

std::optional<Rect> ImGuiOverlay::PanelsRect() const { return _impl->drawnRect; }

float ImGuiOverlay::PanelsContentRight() const { return _impl->contentRight; }

bool ImGuiOverlay::ShowsAllOf(std::string_view utf8) const { return _impl->font.Has(utf8); }

bool ImGuiOverlay::WantsKeys() const {
  if (!ImGui::GetCurrentContext()) return false;
  const ImGuiIO& io = ImGui::GetIO();
  return io.WantTextInput || io.WantCaptureKeyboard;
}

bool ImGuiOverlay::WantsMouse() const { return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse; }

}  // namespace Engine
