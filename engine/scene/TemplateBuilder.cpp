/*
 * Builds live objects from template JSON in three phases: create objects and read fields, resolve
 * references, then wake components. A Frame holds the roots and unresolved references of one
 * template, so paths in a nested template are looked up within it alone. The created_ list spans
 * all nesting levels, which lets WakeAll run once at the very end, when every object exists. Bad
 * input is logged and the affected part left out, while the rest is still built.
 */
#include "engine/scene/TemplateBuilder.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
namespace {
// Nested templates deeper than this are taken for a template that nests itself.
constexpr int MaxNesting = 16;

// Used only to warn about unknown keys, so a member newly read by the builder must be added here
// too.
const std::vector<std::string> ObjectMembers = {"name",      "active",     "tag",      "layer",   "hidden",
                                                "transform", "components", "children", "template"};
}  // namespace

// References are resolved before anything wakes, so awake code can rely on its reference fields. A
// null result means the root itself could not be built.
SceneObject* TemplateBuilder::Instantiate(Scene& scene, const Template& source, SceneObject* parent) {
    TemplateBuilder builder(scene);
    Frame frame;
    SceneObject* root = builder.BuildObject(source.Root(), source.Source(), parent, frame, 0);
    if (!root) return nullptr;
    frame.roots = {root};
    builder.Resolve(frame);
    builder.WakeAll();
    return root;
}

// All roots share one frame, so an object under one root can refer to an object under another. A
// root that fails to build is left out.
void TemplateBuilder::BuildScene(Scene& scene, const Template& source) {
    TemplateBuilder builder(scene);
    Frame frame;
    const nlohmann::json& root = source.Root();
    if (root.contains("objects") && root["objects"].is_array()) {
        for (const auto& node : root["objects"]) {
            if (SceneObject* o = builder.BuildObject(node, source.Source(), nullptr, frame, 0))
                frame.roots.push_back(o);
        }
    } else if (SceneObject* o = builder.BuildObject(root, source.Source(), nullptr, frame, 0)) {
        frame.roots.push_back(o);
    }
    builder.Resolve(frame);
    builder.WakeAll();
}

// Serves both an object's own members and the overrides on a nested template's root. Absent
// members keep their current value, which is what lets an override name only what it changes.
void TemplateBuilder::ApplyObjectMembers(SceneObject& object, const nlohmann::json& node,
                                         const std::string& source) {
    auto str = [&](const char* key, auto setter) {
        if (auto it = node.find(key); it != node.end()) {
            if (it->is_string()) {
                setter(it->template get<std::string>());
            } else {
                Log::Error(source + ": " + object.Name() + "." + key + ": expected a string");
            }
        }
    };
    str("name", [&](std::string v) { object.SetName(std::move(v)); });
    str("tag", [&](std::string v) { object.SetTag(std::move(v)); });
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer())
        object.SetLayer(it->get<int>());
    if (auto it = node.find("hidden"); it != node.end() && it->is_boolean())
        object.SetHiddenInHierarchy(it->get<bool>());
    // The flag is written directly, without SetActive, so no component is told; WakeAll acts on
    // the final value.
    if (auto it = node.find("active"); it != node.end() && it->is_boolean())
        object.activeSelf_ = it->get<bool>();
    if (auto it = node.find("transform"); it != node.end()) {
        if (!it->is_object()) {
            Log::Error(source + ": " + object.Name() + ".transform: expected an object");
            return;
        }
        FieldReadContext ctx(source, object.Name() + ".transform", nullptr);
        Transform& t = object.GetTransform();
        if (auto p = it->find("position"); p != it->end()) {
            // The current value is passed in and written back only if the read succeeds, so a bad
            // entry leaves the transform as it was.
            glm::vec3 v = t.LocalPosition();
            if (FieldIO<glm::vec3>::Read(*p, v, ctx)) t.SetLocalPosition(v);
        }
        if (auto r = it->find("rotation"); r != it->end()) {
            glm::quat q = t.LocalRotation();
            if (FieldIO<glm::quat>::Read(*r, q, ctx)) t.SetLocalRotation(q);
        }
        if (auto s = it->find("scale"); s != it->end()) {
            glm::vec3 v = t.LocalScale();
            // A single number scales all axes: 2 becomes (2, 2, 2).
            if (s->is_number()) {
                float k = s->get<float>();
                t.SetLocalScale({k, k, k});
            } else if (FieldIO<glm::vec3>::Read(*s, v, ctx)) {
                t.SetLocalScale(v);
            }
        }
    }
}

// Returns null if this node cannot be built; a failed child is then missing from its parent, but
// its siblings are still built. Created objects are listed parent before child, the order in which
// WakeAll visits them.
SceneObject* TemplateBuilder::BuildObject(const nlohmann::json& node, const std::string& source,
                                          SceneObject* parent, Frame& frame, int depth) {
    if (!node.is_object()) {
        Log::Error(source + ": an object must be a JSON object");
        return nullptr;
    }
    // A nested template: build it with its own references, then apply the overrides.
    if (auto t = node.find("template"); t != node.end()) {
        if (!t->is_string()) {
            Log::Error(source + ": \"template\" must be a resource path");
            return nullptr;
        }
        // Depth grows by one per nested template, not per child level. Starting from 0, sixteen
        // levels of nesting are built and the seventeenth is refused, which ends a template that
        // nests itself.
        if (depth >= MaxNesting) {
            Log::Error(source + ": templates nest too deep at \"" + t->get<std::string>() + "\"");
            return nullptr;
        }
        auto nested = Resources::Load<Template>(t->get<std::string>());
        if (!nested) {
            Log::Error(source + ": missing template \"" + t->get<std::string>() + "\"");
            return nullptr;
        }
        // A fresh frame makes the nested root the base for paths inside the nested template. Those
        // references are settled here, but waking still waits for the outermost call.
        Frame inner;
        SceneObject* root = BuildObject(nested->Root(), nested->Source(), parent, inner, depth + 1);
        if (!root) return nullptr;
        inner.roots = {root};
        Resolve(inner);
        // Overrides come last so that they win over the values in the nested template.
        ApplyObjectMembers(*root, node, source);
        return root;
    }

    for (auto it = node.begin(); it != node.end(); ++it) {
        if (std::find(ObjectMembers.begin(), ObjectMembers.end(), it.key()) == ObjectMembers.end()) {
            Log::Warning(source + ": unknown object member \"" + it.key() + "\"");
        }
    }
    SceneObject* object = scene_.CreateObject("Object", parent);
    // Set before any component is attached; otherwise Attach would wake each one on an active
    // object before its fields were read.
    object->building_ = true;
    created_.emplace_back(object);
    ApplyObjectMembers(*object, node, source);

    if (auto comps = node.find("components"); comps != node.end()) {
        if (!comps->is_array()) {
            Log::Error(source + ": " + object->Name() + ".components: expected a list");
        } else {
            for (const auto& c : *comps) ReadComponent(*object, c, source, frame);
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            Log::Error(source + ": " + object->Name() + ".children: expected a list");
        } else {
            // Children share the frame and the depth because they belong to the same template.
            for (const auto& child : *children) BuildObject(child, source, object, frame, depth);
        }
    }
    return object;
}

// Attaches the component first and then fills its fields through the readers registered for its
// type. An unknown type drops the component, an unknown field only that field.
void TemplateBuilder::ReadComponent(SceneObject& object, const nlohmann::json& node,
                                    const std::string& source, Frame& frame) {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
        Log::Error(source + ": " + object.Name() + ": a component needs a \"type\"");
        return;
    }
    std::string typeName = node["type"].get<std::string>();
    const ComponentType* type = TypeRegistry::Instance().Find(typeName);
    if (!type) {
        Log::Error(source + ": " + object.Name() + ": unknown component type \"" + typeName + "\"");
        return;
    }
    Component* component = object.AddComponent(type->create());
    std::string path = object.Path();
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        // Written directly to avoid callbacks during the build; WakeAll reads the flag later.
        if (key == "enabled") {
            if (it->is_boolean()) component->enabled_ = it->get<bool>();
            continue;
        }
        std::string member = path + "/" + typeName + "." + key;
        auto field = type->fields.find(key);
        if (field == type->fields.end()) {
            Log::Warning(source + ": " + member + ": no such field");
            continue;
        }
        // The target of a reference may appear later in the JSON, so the callback stores the path
        // and its resolver in the frame instead of looking it up now. The source and member names
        // go along for the error message in Resolve.
        FieldReadContext ctx(
            source, member,
            [&frame, source, member](const std::string& refPath, FieldReadContext::RefResolver resolve) {
                frame.refs.push_back({refPath, std::move(resolve), source, member});
            });
        field->second(*component, *it, ctx);
    }
}

// Runs once all objects of the frame exist. A path without a target is logged and its resolver is
// not called, and the remaining references are still handled.
void TemplateBuilder::Resolve(Frame& frame) {
    for (PendingRef& ref : frame.refs) {
        std::string path = ref.path;
        std::string type;
        // "Panel/Button#Button" splits into the path "Panel/Button" and the type "Button"; without
        // a "#" the type stays empty.
        if (auto hash = path.find('#'); hash != std::string::npos) {
            type = path.substr(hash + 1);
            path = path.substr(0, hash);
        }
        SceneObject* target = nullptr;
        if (frame.roots.size() == 1 && (path.empty() || path == ".")) {
            target = frame.roots[0];
        } else if (frame.roots.size() == 1) {
            target = frame.roots[0]->FindChild(path);
        } else {
            // A scene: the first part names a root.
            std::string rootName = path.substr(0, path.find('/'));
            // With several roots, "Canvas/Panel/Button" looks for "Panel/Button" below a root
            // named Canvas. Roots may share a name, so the search goes on to the next namesake
            // when the rest of the path is not found.
            for (SceneObject* root : frame.roots) {
                if (root->Name() != rootName) continue;
                target = path.find('/') == std::string::npos
                             ? root
                             : root->FindChild(path.substr(path.find('/') + 1));
                if (target) break;
            }
        }
        if (!target) {
            Log::Error(ref.source + ": " + ref.member + ": no object at \"" + ref.path + "\"");
            continue;
        }
        ref.resolve(target, type);
    }
    frame.refs.clear();
}

// The flags are cleared on all objects before the first one wakes, because awake code may activate
// or add to another new object, which would stay silent if still marked as building.
void TemplateBuilder::WakeAll() {
    for (auto& ref : created_) {
        if (SceneObject* o = ref.Get()) o->building_ = false;
    }
    for (auto& ref : created_) {
        SceneObject* o = ref.Get();
        // Awake code run earlier in this loop may have destroyed or deactivated the object, so
        // both are checked at its turn. Inactive objects wake later, when they are activated.
        if (!o || !o->ActiveInHierarchy()) continue;
        // An index is used because waking can add components to this same list.
        for (size_t i = 0; i < o->Components().size(); ++i) {
            Component* c = o->Components()[i].get();
            if (!c->awoken_) c->RunAwake();
            if (c->IsAlive() && c->enabled_) c->RunEnable();
        }
    }
}

}  // namespace eng
