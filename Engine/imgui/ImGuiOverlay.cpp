#include "Engine/imgui/ImGuiOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <filesystem>
#include <string>

#include "Engine/core/Log.h"
#include "Engine/imgui/ImmediateUi.h"
#include "Engine/platform/Window.h"

namespace Engine {
namespace {

// IImmediateUi on the library's current window.
class ImGuiUi final : public IImmediateUi {
public:
  void Space(float height) override { ImGui::Dummy(ImVec2(1, height)); }
  void Label(const std::string& text, float width) override {
    if (width <= 0) {
      ImGui::TextUnformatted(text.c_str());
      return;
    }
    ImVec2 start = ImGui::GetCursorPos();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text.c_str());
    ImGui::SameLine(start.x + width);
  }
  void Note(const std::string& text, float wrapWidth) override {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrapWidth);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
  }
  void SameLine() override { ImGui::SameLine(); }
  bool TextField(const std::string& id, std::string& value, float width) override {
    // A fixed buffer: keys and file names are short; longer text is cut at the buffer's end.
    char buffer[512];
    size_t n = std::min(value.size(), sizeof(buffer) - 1);
    value.copy(buffer, n);
    buffer[n] = '\0';
    ImGui::SetNextItemWidth(width);
    bool changed = ImGui::InputText(("##" + id).c_str(), buffer, sizeof(buffer));
    if (changed) value = buffer;
    return changed;
  }
  bool Button(const std::string& label, float height) override { return ImGui::Button(label.c_str(), ImVec2(0, height)); }
};

int WatchEvent(void*, SDL_Event* event) {
  if (ImGui::GetCurrentContext()) ImGui_ImplSDL2_ProcessEvent(event);
  return 0;
}

// A font face with the simplified Chinese characters, when one is installed.
void LoadFont(ImGuiIO& io) {
  struct Candidate {
    const char* path;
    int face;
  };
  const Candidate candidates[] = {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
                                  {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0}};
  for (const Candidate& c : candidates) {
    std::error_code ec;
    if (!std::filesystem::exists(c.path, ec)) continue;
    ImFontConfig config;
    config.FontNo = c.face;
    // Common Chinese, and the status marks (check, cross, warning sign) the panels use.
    static ImVector<ImWchar> ranges;
    if (ranges.empty()) {
      ImFontGlyphRangesBuilder builder;
      builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
      builder.AddText("✓✗⚠…×");
      builder.BuildRanges(&ranges);
    }
    if (io.Fonts->AddFontFromFileTTF(c.path, 18.0f, &config, ranges.Data)) return;
  }
  Log::Warning("ImGuiOverlay: no CJK font found, panels use the built-in font");
  io.Fonts->AddFontDefault();
}

}  // namespace

struct ImGuiOverlay::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ImGuiUi ui;
};

ImGuiOverlay::ImGuiOverlay(Window& window) : _impl(std::make_unique<Impl>()) {
  _impl->window = window.sdlWindow();
  _impl->renderer = SDL_GetRenderer(_impl->window);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file next to the program
  LoadFont(io);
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
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // The panels lie from the top left, on a plain window without a title bar, sized to its content.
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.85f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;
  if (ImmediatePanels::Count() > 0) {
    ImGui::Begin("Panels", nullptr, flags);
    ImmediatePanels::DrawAll(_impl->ui);
    ImGui::End();
  }
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiOverlay::WantsKeys() const {
  if (!ImGui::GetCurrentContext()) return false;
  const ImGuiIO& io = ImGui::GetIO();
  return io.WantTextInput || io.WantCaptureKeyboard;
}

bool ImGuiOverlay::WantsMouse() const { return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse; }

}  // namespace Engine
