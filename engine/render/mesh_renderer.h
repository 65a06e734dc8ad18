// MeshRenderer: draws a mesh with a material at its object's transform.
//
// Drawn while the component is enabled, its object active, both mesh and material set, and the
// object's layer in the main camera's culling mask. Renderers of the same mesh are drawn together
// in one instanced call, whatever their materials, so a thousand boxes cost one draw call.
#pragma once

#include <memory>

#include "engine/core/scene_graph.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh_, std::shared_ptr<Material> material_)
        : mesh(std::move(mesh_)), material(std::move(material_)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // shared: see material.h
    // The mesh fills its bounding box and is closed (a wall, a floor, a slab): while opaque it hides
    // what stands behind it, and the renderer leaves that out (occlusion.h). Set it only on such
    // boxes, and on big ones: each costs a little CPU every frame.
    bool occluder = false;
    // The faces of that box the mesh has (kBox* bits): an open side hides nothing.
    uint8_t occluderFaces = kBoxAllFaces;

    // Replaces the shared material with a copy of it that only this renderer uses; returns it.
    Material& MakeMaterialUnique();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
