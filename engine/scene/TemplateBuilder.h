#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/FieldReadContext.h"

namespace eng {

class Scene;
class SceneObject;
class Template;
class Component;

// Builds objects from a template: the whole tree first, then every reference, then Awake and
// OnEnable on each new component in tree order (so an Awake can rely on references to
// anything else in the same template).
class TemplateBuilder {
  public:
    static SceneObject* Instantiate(Scene& scene, const Template& source, SceneObject* parent);
    static void BuildScene(Scene& scene, const Template& source);

  private:
    struct PendingRef {
        std::string path;
        FieldReadContext::RefResolver resolve;
        std::string source;
        std::string member;
    };
    // One template's own references resolve from its own roots.
    struct Frame {
        std::vector<SceneObject*> roots;
        std::vector<PendingRef> refs;
    };

    explicit TemplateBuilder(Scene& scene) : scene_(scene) {}
    SceneObject* BuildObject(const nlohmann::json& node, const std::string& source, SceneObject* parent,
                             Frame& frame, int depth);
    void ReadComponent(SceneObject& object, const nlohmann::json& node, const std::string& source,
                       Frame& frame);
    void ApplyObjectMembers(SceneObject& object, const nlohmann::json& node, const std::string& source);
    void Resolve(Frame& frame);
    void WakeAll();

    Scene& scene_;
    std::vector<Ref<SceneObject>> created_;
};

}  // namespace eng
