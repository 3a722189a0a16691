#include "platform/sdk/HeadlessAdPresenter.h"

#include <utility>

#include "engine/core/Log.h"

namespace plat {

void HeadlessAdPresenter::ShowFullscreen(AdKind kind, float seconds, ClosedHandler onClosed) {
    if (showing_) {
        // Only one ad is on screen at a time; the one it replaces still hears how it ended.
        eng::Log::Warning(std::string("HeadlessAdPresenter: ") + AdKindName(kind) +
                          " replaces an ad on screen");
        Finish(false);
    }
    showing_ = true;
    kind_ = kind;
    secondsLeft_ = seconds > 0.0f ? seconds : 0.0f;
    onClosed_ = std::move(onClosed);
}

void HeadlessAdPresenter::Update(float dt) {
    if (!showing_) return;
    if (dt > 0.0f) secondsLeft_ -= dt;
    if (secondsLeft_ <= 0.0f) Finish(true);
}

void HeadlessAdPresenter::Close() {
    if (showing_) Finish(secondsLeft_ <= 0.0f);
}

void HeadlessAdPresenter::Finish(bool watchedToEnd) {
    // Cleared before the handler runs, so a handler that shows the next ad is not undone here.
    ClosedHandler handler = std::move(onClosed_);
    onClosed_ = nullptr;
    showing_ = false;
    secondsLeft_ = 0.0f;
    if (handler) handler(watchedToEnd);
}

}  // namespace plat
