#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/GfxDevice.h"

namespace eng {

class Material;
class Mesh;
class RenderTarget;

// Drawing recorded now and run later (or again and again) with Execute(): set target, set
// viewport, clear, draw mesh. The list holds what it draws with, so it can be kept across
// frames. Recording needs no GL context.
class CommandList {
  public:
    explicit CommandList(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Forgets every recorded command.
    void Clear() { commands_.clear(); }
    size_t Size() const { return commands_.size(); }
    bool Empty() const { return commands_.empty(); }

    // Null is the screen.
    void SetTarget(std::shared_ptr<RenderTarget> target);
    void SetViewport(int x, int y, int width, int height);
    void ClearRenderTarget(ClearFlags flags, const glm::vec4& colour = glm::vec4(0.0f), float depth = 1.0f);
    void DrawMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const glm::mat4& model,
                  const glm::mat4& viewProj);

    // Runs the commands on GfxDevice, then puts back the target and viewport that were active,
    // so a list can run in the middle of a frame. Answers the number of meshes drawn.
    int Execute() const;

  private:
    struct SetTargetCommand {
        std::shared_ptr<RenderTarget> target;
    };
    struct SetViewportCommand {
        int x, y, width, height;
    };
    struct ClearCommand {
        ClearFlags flags;
        glm::vec4 colour;
        float depth;
    };
    struct DrawMeshCommand {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        glm::mat4 model;
        glm::mat4 viewProj;
    };
    using Command = std::variant<SetTargetCommand, SetViewportCommand, ClearCommand, DrawMeshCommand>;

    std::string name_;
    std::vector<Command> commands_;
};

}  // namespace eng
