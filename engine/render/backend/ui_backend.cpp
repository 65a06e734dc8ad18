#include "engine/render/backend/ui_backend.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "engine/core/log.h"

namespace engine::render_backend {
namespace {
constexpr const char* kGlslVersion = "#version 330 core";

// The UI backend that initialised a context (one at a time: the ImGui GL backend is global).
UiBackend* gOwner = nullptr;

void OnContextShutdown(ImGuiContext* /*context*/, ImGuiContextHook* hook) {
    // ImGui makes the dying context current while it shuts down, so the backend's data is
    // reachable; but it has already freed the font atlas, and the backend's shutdown clears the
    // atlas's texture id. An empty stand-in atlas takes that write.
    auto* owner = static_cast<UiBackend*>(hook->UserData);
    ImGuiIO& io = ImGui::GetIO();
    if (owner == gOwner && io.BackendRendererUserData != nullptr) {
        ImFontAtlas standIn;
        ImFontAtlas* fonts = io.Fonts;
        if (fonts == nullptr) io.Fonts = &standIn;
        ImGui_ImplOpenGL3_Shutdown();
        io.Fonts = fonts;
    }
    if (owner) owner->Shutdown();
}
}  // namespace

bool UiBackend::Ready() {
    ImGuiContext* current = ImGui::GetCurrentContext();
    if (!current) return false;
    if (context == current) return true;
    Shutdown();  // a new context: the old one's backend goes with it
    if (gOwner != nullptr || ImGui::GetIO().BackendRendererUserData != nullptr)
        return false;  // another owner
    if (!ImGui_ImplOpenGL3_Init(kGlslVersion)) {
        Log::Error("Renderer: the UI's GL backend did not start; the UI is not drawn.");
        return false;
    }
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_Shutdown;
    hook.Callback = OnContextShutdown;
    hook.UserData = this;
    hookId = ImGui::AddContextHook(current, &hook);
    context = current;
    gOwner = this;
    return true;
}

void UiBackend::BeginFrame() {
    if (Ready()) ImGui_ImplOpenGL3_NewFrame();
}

void UiBackend::Render(int& drawCalls, long long& triangles) {
    if (context == nullptr || ImGui::GetCurrentContext() != context) return;
    ImDrawData* data = ImGui::GetDrawData();
    if (data == nullptr || !data->Valid) return;
    for (int i = 0; i < data->CmdListsCount; ++i) {
        const ImDrawList* list = data->CmdLists[i];
        drawCalls += list->CmdBuffer.Size;
        triangles += list->IdxBuffer.Size / 3;
    }
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

void UiBackend::Shutdown() {
    if (context == nullptr) return;
    auto* ours = static_cast<ImGuiContext*>(context);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // Called from the shutdown hook the context is still the current one and is being torn down:
    // the hook has already shut the GL backend down, only the bookkeeping is left.
    const bool fromHook = previous == ours && ImGui::GetIO().BackendRendererUserData == nullptr;
    if (!fromHook && gOwner == this) {
        ImGui::SetCurrentContext(ours);
        if (ImGui::GetIO().BackendRendererUserData != nullptr) ImGui_ImplOpenGL3_Shutdown();
        ImGui::RemoveContextHook(ours, hookId);
        ImGui::SetCurrentContext(previous);
    }
    if (gOwner == this) gOwner = nullptr;
    context = nullptr;
    hookId = 0;
}

}  // namespace engine::render_backend
