/*
 * Turns a template reference, pointer or path into a single TemplateBuilder call; the path form
 * goes through the pointer form, where an empty pointer yields null.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBuilder.h"

namespace eng {

SceneObject* Instantiate(const Template& source, SceneObject* parent) {
    // The parent's own scene comes first; the running scene serves when there is no parent or the
    // parent has none.
    Scene* scene = parent && parent->GetScene()
                       ? parent->GetScene()
                       : Services::Require<Scene>("Instantiate: no scene is running");
    if (!scene) return nullptr;
    return TemplateBuilder::Instantiate(*scene, source, parent);
}

SceneObject* Instantiate(const std::shared_ptr<Template>& source, SceneObject* parent) {
    return source ? Instantiate(*source, parent) : nullptr;
}

SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent) {
    return Instantiate(Resources::Load<Template>(templatePath), parent);
}

}  // namespace eng
