#pragma once
#include <functional>

#include "platform/sdk/AdKind.h"

namespace plat {

// The visible part of the desktop SDK's ads: a full-screen ad with a countdown and a close
// button, and a banner strip. The SDK decides what to show and reports the outcome; the
// presenter only shows it.
class AdPresenter {
  public:
    // Runs once, on the main thread, when the full-screen ad goes away: watchedToEnd is false
    // when it was closed before its time ran out.
    using ClosedHandler = std::function<void(bool watchedToEnd)>;

    virtual ~AdPresenter() = default;

    virtual void ShowFullscreen(AdKind kind, float seconds, ClosedHandler onClosed) = 0;
    virtual void ShowBanner(bool visible) = 0;
};

}  // namespace plat
