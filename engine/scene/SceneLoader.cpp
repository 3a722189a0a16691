/*
 * Turns requests for a scene into calls of Scene::SwitchTo. Load and LoadAsync only record the
 * request, and EndOfFrame acts on it, background loads first; LoadNow switches within the call.
 * Each SceneLoad is shared with the caller, who reads progress from it and can hold back
 * activation.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StartPhases.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace eng {

void SceneLoader::Load(const std::string& name) {
    // A later call in the same frame overwrites the earlier one, and an empty name counts as no
    // request.
    pendingScene_ = name;
}

std::shared_ptr<SceneLoad> SceneLoader::LoadAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    loads_.push_back(load);
    return load;
}

bool SceneLoader::LoadNow(const std::string& name) {
    auto scene = Resources::Load<Template>("Scenes/" + name);
    if (!scene) return false;
    scene_.SwitchTo(name, *scene);
    StartPhases::End("scene " + name);
    return true;
}

void SceneLoader::EndOfFrame() {
    AdvanceLoads();
    if (pendingScene_.empty()) return;
    // Taken out before the switch, so a Load made while the new scene is being built waits for the
    // next EndOfFrame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    auto scene = Resources::Load<Template>("Scenes/" + name);
    if (scene) {
        scene_.SwitchTo(name, *scene);
        StartPhases::End("scene " + name);
    } else {
        Log::Error("cannot load scene \"" + name + "\"");
    }
}

void SceneLoader::AdvanceLoads() {
    // One step per frame: read and parse the scene, then preload the templates it nests, then
    // wait for activation.
    for (auto it = loads_.begin(); it != loads_.end();) {
        SceneLoad& load = **it;
        auto scene = Resources::Load<Template>("Scenes/" + load.sceneName);
        if (!scene) {
            load.failed = true;
            load.isDone = true;
            it = loads_.erase(it);
            continue;
        }
        if (load.progress < 0.9f) {
            size_t total = scene->NestedTemplates().size() + 1;
            // Starts at 1 for the scene itself. With three uncached nested templates total is 4,
            // so successive frames reach 0.45, 0.675 and 0.9.
            size_t done = 1;
            for (const std::string& nested : scene->NestedTemplates()) {
                bool cached = Resources::IsCached<Template>(nested);
                if (!cached) {
                    Resources::Load<Template>(nested);
                    ++done;
                    break;
                }
                ++done;
            }
            load.progress = std::min(0.9f, 0.9f * static_cast<float>(done) / static_cast<float>(total));
            // Set exactly, because a product rounded just below 0.9 would keep the load in this
            // branch.
            if (done >= total) load.progress = 0.9f;
            ++it;
            continue;
        }
        if (!load.allowSceneActivation) {
            ++it;
            continue;
        }
        scene_.SwitchTo(load.sceneName, *scene);
        load.progress = 1;
        load.isDone = true;
        it = loads_.erase(it);
    }
}

}  // namespace eng
