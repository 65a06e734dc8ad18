/*
 * Keeps GL copies of meshes and offscreen framebuffers alive between frames and remakes them only
 * when their source or size changes. MeshCache::Get uploads on demand and Sweep drops entries
 * whose mesh has died; RenderTarget::Ensure does the same kind of reuse for one framebuffer. Both
 * own their GL names, so they must be destroyed while the context is still current.
 */
#include "engine/render/backend/gl_resources.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/backend/gl_api.h"
#include "engine/render/backend/shaders.h"
#include "engine/render/mesh.h"

namespace engine::render_backend {

// ---------------------------------------------------------------- MeshCache
MeshCache::~MeshCache() {
    for (auto& entry : meshes) Free(entry.second);
}

// GL ignores the name 0, so a partly filled entry is fine here. The reset marks the entry as not
// uploaded.
void MeshCache::Free(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

// The result points into the map. It survives later insertions, but not the Sweep that erases its
// entry.
const GpuMesh* MeshCache::Get(const Mesh& mesh) {
    // Returns before the lookup below, which would add an entry for the mesh.
    if (mesh.Indices().empty()) return nullptr;
    // A mesh not seen before gets an empty entry, recognised by vertexArray 0. A changed mesh
    // keeps its GL names and only has its data replaced.
    GpuMesh& gpu = meshes[mesh.Id()];
    if (gpu.vertexArray != 0 && gpu.version == mesh.Version()) return &gpu;

    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // The mesh must be owned by a shared_ptr; otherwise this weak pointer is empty, counts as
    // expired, and the next Sweep frees the upload.
    gpu.owner = mesh.weak_from_this();
    gpu.version = mesh.Version();
    gpu.indexCount = static_cast<int>(mesh.Indices().size());

    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 6);
    // Reads one normal per position, so the normals must be at least as many as the positions.
    for (size_t i = 0; i < positions.size(); ++i) {
        interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z, normals[i].x,
                                               normals[i].y, normals[i].z});
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it must be made while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    // Six floats are 24 bytes per vertex, with the normal starting at byte 12.
    constexpr GLsizei kStride = 6 * sizeof(float);
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // The instance attributes advance once per instance; their buffer and offsets are set per
    // batch (ES 3.0 has no base-instance draws).
    for (unsigned int a = kAttribModel; a <= kAttribEmission; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbound so that a later index buffer binding cannot end up in this mesh's vertex array.
    glBindVertexArray(0);
    return &gpu;
}

void MeshCache::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            // Erasing returns the next entry, so only the other branch advances the iterator.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------- RenderTarget
RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (color != 0) glDeleteTextures(1, &color);
    if (depth != 0) glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    width = height = 0;
}

bool RenderTarget::Ensure(int width_, int height_, bool withDepth) {
    // A matching target is kept with its contents. Any difference, in depth too, rebuilds
    // everything.
    if (framebuffer != 0 && width == width_ && height == height_ && hasDepth == withDepth) return true;
    Release();
    width = width_;
    height = height_;
    hasDepth = withDepth;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with only level 0 present the texture would
    // be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves the window's framebuffer bound on success as well, so the caller has to bind this
    // target before drawing to it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(Format("Renderer: a {0}x{1} offscreen target is incomplete (status {2}).",
                          {std::to_string(width), std::to_string(height), std::to_string(status)}));
        // Clears the framebuffer name, so the next Ensure tries again instead of reusing a broken
        // target. The size is zeroed too, hence the message first.
        Release();
        return false;
    }
    return true;
}

}  // namespace engine::render_backend
