/*
 * Draws the ImGui overlay with OpenGL and ties the GL objects it needs to the current ImGui
 * context. BeginFrame goes through Ready, which builds the programs, buffers and font texture and
 * stores the texture id in the context's atlas; this must come before the draw lists are built,
 * because their commands carry that id. Render then uploads every list into one vertex and one
 * index buffer and walks the commands a second time with the same running offsets to draw them.
 * Each command is cut into runs of flat and textured triangles, kept in order. The tie ends
 * through Shutdown, or through a context hook that calls ContextGone when ImGui goes first.
 */
#include "engine/render/backend/ui_backend.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/render/backend/gl_api.h"
#include "engine/render/backend/shaders.h"

namespace engine::render_backend {
namespace {
// Buffers grow by half again when a frame's lists outgrow them, so a growing overlay reallocates
// a few times, not every frame.
constexpr size_t kGrowthNumerator = 3;
constexpr size_t kGrowthDenominator = 2;
// ImDrawIdx can be built as 16 or 32 bits wide, so the GL type follows its size.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

// ImGui calls this while it destroys the context; UserData holds the backend that Ready
// registered.
void OnContextShutdown(ImGuiContext* /*context*/, ImGuiContextHook* hook) {
    if (auto* owner = static_cast<UiBackend*>(hook->UserData)) owner->ContextGone();
}

// Takes the larger of the need and one and a half times the old size, in bytes: from 1000, a need
// of 1100 gives 1500 and a need of 4000 gives 4000. From 0 it gives exactly the need.
size_t Grown(size_t capacity, size_t needed) {
    return std::max(needed, capacity * kGrowthNumerator / kGrowthDenominator);
}

// Whether every vertex of the triangle at `indices` samples only the atlas's white texel.
bool IsFlat(const ImDrawVert* vertices, const ImDrawIdx* indices, float u, float v) {
    for (int k = 0; k < 3; ++k) {
        const ImVec2 uv = vertices[indices[k]].uv;
        // Exact float comparison is meant here: a near miss counts as textured, which costs a
        // texture read but draws the same picture.
        if (uv.x != u || uv.y != v) return false;
    }
    return true;
}
}  // namespace

// Returns true once the backend is tied to the current context. When already tied this is a single
// pointer comparison, so it can run every frame.
bool UiBackend::Ready() {
    ImGuiContext* current = ImGui::GetCurrentContext();
    if (!current) return false;
    if (context == current) return true;
    // After ContextGone the pointer is already null, so this call then only frees the GL objects
    // left from the old context, and they are built afresh below.
    Shutdown();  // a new context: the tie to the old one goes
    ImGuiIO& io = ImGui::GetIO();
    if (io.BackendRendererUserData != nullptr) return false;  // another backend draws it
    if (failed) return false;
    if (!built && !CreateObjects()) {
        Log::Error("Renderer: the UI's GL objects could not be made; the UI is not drawn.");
        failed = true;  // said once: the driver will not change its mind
        return false;
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The GL name travels through ImGui as an opaque id; Render casts it back when it binds a
    // command's texture.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture)));
    whiteU = io.Fonts->TexUvWhitePixel.x;
    whiteV = io.Fonts->TexUvWhitePixel.y;
    io.BackendRendererUserData = this;
    io.BackendRendererName = "trattoria_gl";
    // Tells ImGui it may emit commands with a VtxOffset, which lets one list pass 65536 vertices
    // with 16-bit indices. Render honours the offset through the base vertex.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_Shutdown;
    hook.Callback = OnContextShutdown;
    hook.UserData = this;
    // ImGui keeps its own copy of the hook, so the local may go out of scope; the id is what
    // Shutdown needs to remove it.
    hookId = ImGui::AddContextHook(current, &hook);
    context = current;
    return true;
}

bool UiBackend::CreateObjects() {
    const char* const preludes[2] = {"#define UI_TEXTURED 0\n", "#define UI_TEXTURED 1\n"};
    const char* const names[2] = {"UI shapes", "UI glyphs"};
    for (int i = 0; i < 2; ++i) {
        // Both stages get the same define, so they agree on whether vUv exists.
        if (!programs[i].Build(names[i], kUiVertex, kUiFragment, preludes[i], preludes[i])) return false;
        projectionUniform[i] = programs[i].Uniform("uProjection");
    }
    textureUniform = programs[1].Uniform("uTexture");
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);  // kept by the vertex array
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(kAttribUiPosition);
    glEnableVertexAttribArray(kAttribUiUv);
    glEnableVertexAttribArray(kAttribUiColor);
    glVertexAttribPointer(kAttribUiPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(kAttribUiUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    // Normalised: the four colour bytes reach the shader as 0..1, so 255 reads as 1.0.
    glVertexAttribPointer(kAttribUiColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Zero capacity makes the first Render with any vertices allocate the storage.
    vertexCapacity = indexCapacity = 0;
    built = true;
    return true;
}

void UiBackend::DestroyObjects() {
    if (!built) return;
    programs[0].Release();
    programs[1].Release();
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteTextures(1, &fontTexture);
    vertexArray = vertexBuffer = indexBuffer = fontTexture = 0;
    vertexCapacity = indexCapacity = 0;
    built = false;
}

void UiBackend::BeginFrame() {
    Ready();
}

void UiBackend::SetupState(int framebufferWidth, int framebufferHeight, const float* projection) const {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour blends by source alpha, while the alpha channel uses a factor of one for the source,
    // so the target's alpha accumulates coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    for (int i = 0; i < 2; ++i) {
        programs[i].Use();
        glUniformMatrix4fv(projectionUniform[i], 1, GL_FALSE, projection);
    }
    // Sets the sampler on the textured program, which the loop above leaves in use; reversing the
    // loop would send it to the wrong program.
    glUniform1i(textureUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, 0);
    glBindVertexArray(vertexArray);
}

void UiBackend::Render(int& drawCalls, long long& triangles) {
    // The font texture and white texel belong to the tied context, so another context's lists are
    // not drawn with them.
    if (context == nullptr || ImGui::GetCurrentContext() != context || !built) return;
    ImDrawData* data = ImGui::GetDrawData();
    if (data == nullptr || !data->Valid || data->CmdListsCount == 0) return;
    const int fbWidth = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
    const int fbHeight = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
    // A minimised window can give a zero size, which would also divide by zero in the projection.
    if (fbWidth <= 0 || fbHeight <= 0) return;

    // Every list into one pair of buffers: one upload each, no reallocation in a steady frame.
    size_t vertexBytes = 0, indexBytes = 0;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        vertexBytes += static_cast<size_t>(data->CmdLists[n]->VtxBuffer.Size) * sizeof(ImDrawVert);
        indexBytes += static_cast<size_t>(data->CmdLists[n]->IdxBuffer.Size) * sizeof(ImDrawIdx);
    }
    // The index buffer binding is part of the vertex array, so this must be bound before the index
    // uploads below.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (vertexBytes > vertexCapacity) {
        vertexCapacity = Grown(vertexCapacity, vertexBytes);
        // Passing null only reserves storage; the lists are copied in piece by piece below.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (indexBytes > indexCapacity) {
        indexCapacity = Grown(indexCapacity, indexBytes);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    size_t vertexAt = 0, indexAt = 0;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList& list = *data->CmdLists[n];
        const size_t vb = static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert);
        const size_t ib = static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx);
        if (vb > 0)
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexAt), static_cast<GLsizeiptr>(vb),
                            list.VtxBuffer.Data);
        if (ib > 0)
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indexAt),
                            static_cast<GLsizeiptr>(ib), list.IdxBuffer.Data);
        vertexAt += vb;
        indexAt += ib;
    }

    // Pixels, y down, from DisplayPos to DisplayPos + DisplaySize.
    const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
    // Column by column, as GL reads it. With t = 0 and b = 600, y = 0 maps to 1 (the top) and y =
    // 600 to -1.
    const float projection[16] = {
        2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
        0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
        0.0f,           1.0f};
    SetupState(fbWidth, fbHeight, projection);
    const ImVec2 clipOffset = data->DisplayPos;
    const ImVec2 clipScale = data->FramebufferScale;
    int bound = -1;  // the program in use, 0 or 1
    // Restarted so that this walk arrives at the same offsets as the upload did.
    vertexAt = indexAt = 0;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList& list = *data->CmdLists[n];
        // Indices count from their own list's start: after a first list of 100 vertices, the
        // second has a base of 100.
        const GLint listBase = static_cast<GLint>(vertexAt / sizeof(ImDrawVert));
        const size_t listIndexBase = indexAt / sizeof(ImDrawIdx);
        vertexAt += static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert);
        indexAt += static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback != nullptr) {
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
                    SetupState(fbWidth, fbHeight, projection);
                    // Forces the next run to select its program, since SetupState leaves the
                    // textured one in use.
                    bound = -1;
                } else {
                    cmd.UserCallback(&list, &cmd);
                }
                continue;
            }
            // Clip rectangles come in ImGui's display coordinates; they are moved to the display's
            // origin and scaled to framebuffer pixels.
            const float x0 = (cmd.ClipRect.x - clipOffset.x) * clipScale.x;
            const float y0 = (cmd.ClipRect.y - clipOffset.y) * clipScale.y;
            const float x1 = (cmd.ClipRect.z - clipOffset.x) * clipScale.x;
            const float y1 = (cmd.ClipRect.w - clipOffset.y) * clipScale.y;
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
            // GL's scissor counts y from the bottom: at a height of 600, a clip from y 100 to 150
            // starts at 450 and is 50 high.
            glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(fbHeight) - y1),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // Runs of flat and textured triangles, in the command's order.
            const ImDrawVert* vertices = list.VtxBuffer.Data + cmd.VtxOffset;
            const ImDrawIdx* indices = list.IdxBuffer.Data + cmd.IdxOffset;
            const unsigned int count = cmd.ElemCount - cmd.ElemCount % 3;
            unsigned int runStart = 0;
            int runFlat = -1;
            // Runs one step past the last triangle, where flat is -1, to flush the final run. Two
            // flat triangles and a glyph one (count 9) draw 6 indices at i = 6 and 3 at i = 9.
            for (unsigned int i = 0; i <= count; i += 3) {
                const int flat =
                    i < count ? (untexturedShapes && IsFlat(vertices, indices + i, whiteU, whiteV) ? 1 : 0)
                              : -1;
                if (flat == runFlat) continue;
                if (runFlat >= 0) {
                    const int program = runFlat == 1 ? 0 : 1;
                    if (program != bound) {
                        programs[program].Use();
                        bound = program;
                    }
                    // Counted in indices from the start of the shared buffer; the draw call takes
                    // it as a byte offset.
                    const size_t firstIndex = listIndexBase + cmd.IdxOffset + runStart;
                    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(i - runStart), kIndexType,
                                             reinterpret_cast<const void*>(firstIndex * sizeof(ImDrawIdx)),
                                             listBase + static_cast<GLint>(cmd.VtxOffset));
                    ++drawCalls;
                }
                runStart = i;
                runFlat = flat;
            }
            // Counted per command, so splitting it into runs raises drawCalls but not triangles.
            triangles += count / 3;
        }
    }
    // Every pass of the renderer sets the state it needs; a plain one is left behind.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

// Leaves the GL objects alone; the next Ready with a live context, or Shutdown, frees them.
void UiBackend::ContextGone() {
    // The context is mid-destruction: its atlas (and the texture id in it) goes with it.
    context = nullptr;
    hookId = 0;
}

// Can be called repeatedly: a null context skips the untying and DestroyObjects returns when
// nothing is built. The GL context must still be current for the deletions.
void UiBackend::Shutdown() {
    if (context != nullptr) {
        auto* ours = static_cast<ImGuiContext*>(context);
        ImGuiContext* previous = ImGui::GetCurrentContext();
        // GetIO works on the current context, so ours is made current for the untying and the
        // caller's is put back after.
        ImGui::SetCurrentContext(ours);
        ImGuiIO& io = ImGui::GetIO();
        // The fields are cleared only while they still name this backend, so another one's
        // registration is left alone.
        if (io.BackendRendererUserData == this) {
            io.BackendRendererUserData = nullptr;
            io.BackendRendererName = nullptr;
            io.Fonts->SetTexID(ImTextureID{});
        }
        ImGui::RemoveContextHook(ours, hookId);
        ImGui::SetCurrentContext(previous);
        context = nullptr;
        hookId = 0;
    }
    DestroyObjects();
}

}  // namespace engine::render_backend
