#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/events/ITTEventData.h"
#include "game/core/events/TTEvent.h"
#include "game/core/events/TTListenerSelector.h"
#include "game/core/events/TTPairOfListenerAndSelector.h"
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// The string-keyed event bus. Components register in Start with selectors bound to themselves
// and remove each registration in OnDestroy; the bus never drops a registration by itself.
class TTEventDispatcher : public SceneSingleton<TTEventDispatcher> {
    ENG_COMPONENT("TTEventDispatcher")
  public:
    static void Reflect(auto& /*t*/) {}

    // False for the empty name. A second registration of the same selector is kept (and logged),
    // so it then runs twice per dispatch.
    bool AddEventListener(const std::string& eventType, const TTListenerSelector& sel);
    bool HasEventListener(const std::string& eventType, const TTListenerSelector& sel) const;
    // Removes the oldest matching registration only.
    bool RemoveEventListener(const std::string& eventType, const TTListenerSelector& sel);
    void RemoveAllEventListenersWithTarget(const eng::Object* target);
    // The empty name clears the whole bus and answers true; any other name empties that name's
    // list and answers false.
    bool RemoveAllEventListeners(const std::string& eventType);

    // Calls the listeners newest first and answers how many registrations the name had when the
    // dispatch began.
    int DispatchEvent(const std::string& eventType, std::shared_ptr<ITTEventData> data = nullptr);
    int DispatchEvent(const TTEvent& e);

  private:
    std::map<std::string, std::vector<TTPairOfListenerAndSelector>> m_dictListeners;
};

}  // namespace game
