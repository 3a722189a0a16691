/*
 * Builds selectors without a target, and calls and compares selectors of all kinds. The key
 * carries identity and the callback does the work; a null function leaves both empty.
 */
#include "game/core/events/TTListenerSelector.h"

namespace game {

TTListenerSelector::TTListenerSelector(void (*function)(const TTEvent&)) {
    if (!function) return;
    key_ = std::make_shared<MethodKey<void (*)(const TTEvent&)>>(function);
    call_ = function;
}

TTListenerSelector TTListenerSelector::FromCallable(Callback callback) {
    TTListenerSelector selector;
    if (!callback) return selector;
    // A std::function cannot be compared with another, so copies are recognised by the key object
    // they share.
    selector.key_ = std::make_shared<UniqueKey>();
    selector.call_ = std::move(callback);
    return selector;
}

void TTListenerSelector::operator()(const TTEvent& e) const {
    if (call_) call_(e);
}

bool TTListenerSelector::operator==(const TTListenerSelector& other) const {
    if (targetId_ != other.targetId_) return false;
    if (!key_ || !other.key_) return !key_ && !other.key_;
    return key_->Equals(*other.key_);
}

}  // namespace game
