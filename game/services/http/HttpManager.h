#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "game/core/singleton/SceneSingleton.h"

namespace eng {
class HttpRequest;
}

namespace game {

// A small text client over the engine's HTTP client. A request waits across frames in a
// routine of this manager, so no frame ever waits on the network.
class HttpManager : public SceneSingleton<HttpManager> {
    ENG_COMPONENT("HttpManager")
  public:
    // success, then the body (on success) or the error text.
    using Action = std::function<void(bool, const std::string&)>;

    static void Reflect(auto& /*t*/) {}

    static constexpr double DefaultTimeoutSeconds = 10.0;
    // The game's answers are a few members of JSON (the server configuration is under a hundred
    // bytes); a longer one is refused while it arrives rather than read whole and parsed in one
    // frame.
    static constexpr std::size_t DefaultMaxBodyBytes = 64u * 1024u;

    // Sends a GET; the stored action hears (false, error) on a network or HTTP error, else
    // (true, body). Without an action nothing is called.
    void DoGet(const std::string& url, Action action);
    // Sends the form URL-encoded ("Content-type: application/x-www-form-urlencoded").
    void DoPost(const std::string& url, const std::map<std::string, std::string>& localPs, Action action);

    std::string httpGetUrl;
    // Read when the answer arrives: a second request made before the first answers sends both
    // answers here.
    Action httpGetAction;
    std::map<std::string, std::string> ps;
    // How long a request may take before it counts as failed with "timeout".
    double timeoutSeconds = DefaultTimeoutSeconds;
    // A longer answer fails with "response too large".
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;

  private:
    eng::Routine Send(bool post);
    void Answer(const eng::HttpRequest& request);
};

}  // namespace game
