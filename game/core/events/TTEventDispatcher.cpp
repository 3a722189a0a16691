/*
 * Keeps a list of registrations per event name and calls them synchronously on dispatch. Each
 * registration pairs a selector with a reference to its target: the selector decides equality for
 * lookup and single removal, the target serves removal of everything an object registered.
 * Listeners may change the lists while a dispatch is running, so the dispatch holds no iterator or
 * reference across a call.
 */
#include "game/core/events/TTEventDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

// Null is handled first because the removal log is written even when no target was given.
std::string TextForm(const eng::Object* target) {
    if (!target) return "null";
    if (auto* component = dynamic_cast<const eng::Component*>(target)) {
        return component->GetSceneObject().Name() + " (" + component->TypeName() + ")";
    }
    if (auto* object = dynamic_cast<const eng::SceneObject*>(target)) return object->Name();
    return "Object " + std::to_string(target->InstanceId());
}

}  // namespace

bool TTEventDispatcher::AddEventListener(const std::string& eventType, const TTListenerSelector& sel) {
    if (eventType.empty()) return false;
    if (HasEventListener(eventType, sel)) eng::Log::Warning("重复监听！type=" + eventType);
    // Appending keeps each list oldest first, the order that both removal of the first match and
    // the newest-first dispatch rely on.
    m_dictListeners[eventType].push_back({eng::Ref<eng::Object>(sel.Target()), sel});
    return true;
}

bool TTEventDispatcher::HasEventListener(const std::string& eventType, const TTListenerSelector& sel) const {
    auto list = m_dictListeners.find(eventType);
    if (list == m_dictListeners.end()) return false;
    return std::any_of(list->second.begin(), list->second.end(),
                       [&](const TTPairOfListenerAndSelector& pair) { return pair.selector == sel; });
}

bool TTEventDispatcher::RemoveEventListener(const std::string& eventType, const TTListenerSelector& sel) {
    auto list = m_dictListeners.find(eventType);
    if (list == m_dictListeners.end()) return false;
    auto& pairs = list->second;
    auto first = std::find_if(pairs.begin(), pairs.end(),
                              [&](const TTPairOfListenerAndSelector& pair) { return pair.selector == sel; });
    if (first == pairs.end()) return false;
    pairs.erase(first);
    return true;
}

void TTEventDispatcher::RemoveAllEventListenersWithTarget(const eng::Object* target) {
    // An unbound selector is stored with an empty listener, which a null target could match, so
    // null removes nothing.
    if (target) {
        for (auto& [name, pairs] : m_dictListeners) {
            std::erase_if(pairs,
                          [&](const TTPairOfListenerAndSelector& pair) { return pair.listener == target; });
        }
    }
    eng::Log::Info("removeAllEventListenersWithTarget by " + TextForm(target));
}

bool TTEventDispatcher::RemoveAllEventListeners(const std::string& eventType) {
    if (eventType.empty()) {
        m_dictListeners.clear();
        return true;
    }
    auto list = m_dictListeners.find(eventType);
    // Only the list is emptied; the name stays in the map, and a later dispatch for it answers 0.
    if (list != m_dictListeners.end()) list->second.clear();
    return false;
}

int TTEventDispatcher::DispatchEvent(const std::string& eventType, std::shared_ptr<ITTEventData> data) {
    return DispatchEvent(TTEvent(eventType, std::move(data)));
}

int TTEventDispatcher::DispatchEvent(const TTEvent& e) {
    auto list = m_dictListeners.find(e.eventType);
    if (list == m_dictListeners.end()) return 0;
    const int count = static_cast<int>(list->second.size());
    // Example: with five registrations, index 4 runs first. If it removes three, two remain, so
    // the next index, 3, is lowered to 1; then 1 and 0 run, and the answer is still 5.
    for (int i = count - 1; i >= 0; --i) {
        // A listener may add, remove or clear registrations, even the whole bus, so the list is
        // looked up again before every call.
        list = m_dictListeners.find(e.eventType);
        if (list == m_dictListeners.end() || list->second.empty()) break;
        const int length = static_cast<int>(list->second.size());
        // Registrations removed by a listener can leave the walk past the end: it carries on
        // from the newest one still there.
        i = std::min(i, length - 1);
        // A copy, because the call may reshape the list under it.
        TTListenerSelector selector = list->second[static_cast<size_t>(i)].selector;
        selector(e);
    }
    // Counts registrations rather than calls made: one whose target is gone, or one removed during
    // the dispatch, is included.
    return count;
}

}  // namespace game
