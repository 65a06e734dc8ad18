// GL objects the renderer keeps between frames: uploaded meshes and offscreen targets. Private to
// the render backend; ids are plain unsigned ints so this header needs no GL header.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace engine::render_backend {

struct GpuMesh {
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;  // interleaved position and normal, 6 floats a vertex
    unsigned int indexBuffer = 0;   // 32-bit indices
    int indexCount = 0;
    uint64_t version = 0;             // the Mesh::Version uploaded
    std::weak_ptr<const Mesh> owner;  // expired once the mesh is gone: the sweep frees it
};

// Rationale: a mesh is uploaded the first time a frame draws it and kept while the Mesh object
// lives, found by its unique id (never by address: a new mesh may take a freed one's address).
// The cache never keeps a mesh alive; it holds weak pointers and a periodic sweep deletes the GL
// objects of meshes that have been destroyed.
class MeshCache {
  public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    // The uploaded mesh, uploading it first when new or changed since. Null for an empty mesh.
    const GpuMesh* Get(const Mesh& mesh);
    // Frees the GL objects of destroyed meshes.
    void Sweep();
    size_t Size() const { return meshes.size(); }

  private:
    static void Free(GpuMesh& gpu);
    std::unordered_map<uint64_t, GpuMesh> meshes;
};

// An offscreen colour target (RGBA8 texture), with a depth and stencil buffer when asked.
class RenderTarget {
  public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Creates or resizes; false (logged) when the driver refuses the framebuffer.
    bool Ensure(int width_, int height_, bool withDepth);
    unsigned int Framebuffer() const { return framebuffer; }
    unsigned int ColorTexture() const { return color; }
    int Width() const { return width; }
    int Height() const { return height; }

  private:
    void Release();
    unsigned int framebuffer = 0;
    unsigned int color = 0;
    unsigned int depth = 0;
    int width = 0;
    int height = 0;
    bool hasDepth = false;
};

}  // namespace engine::render_backend
