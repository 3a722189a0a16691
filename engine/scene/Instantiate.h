#pragma once
#include <memory>
#include <string>

namespace eng {

class SceneObject;
class Template;

// Builds a template's tree under the parent (a root of the current scene when none).
SceneObject* Instantiate(const Template& source, SceneObject* parent = nullptr);
SceneObject* Instantiate(const std::shared_ptr<Template>& source, SceneObject* parent = nullptr);
// By resource path; none (logged) when the template is missing.
SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent = nullptr);

}  // namespace eng
