#pragma once
#include <span>
#include <string>

#include "engine/scene/Component.h"

namespace game {

// The receiver of the SDK's reports, on the persistent scene object "NativeCallBack". Each frame
// it takes the reports the SDK has queued and calls the handler of each by its method name.
class NativeCallBack : public eng::Component {
    ENG_COMPONENT("NativeCallBack")
  public:
    static constexpr const char* ObjectName = "NativeCallBack";
    using Handler = void (NativeCallBack::*)(const std::string&);
    struct Route {
        const char* method;
        Handler handler;
    };
    // The SDK's method names and the handler each reaches.
    static std::span<const Route> Routes();

    static void Reflect(auto& t) {
        for (const Route& route : Routes()) t.Method(route.method, route.handler);
    }

    void Update() override;
    // Calls the handler of the method; an unknown method is logged and dropped.
    void Receive(const std::string& method, const std::string& arg);

    void OnShowInterstitialAdStart(const std::string& arg);
    void OnInterstitialAdFinished(const std::string& arg);
    void OnShowVideoAdBegin(const std::string& arg);
    void OnVideoAdFinished(const std::string& arg);
    void OnShowVideoAdEnd(const std::string& arg);
    void OnRemoteConfigReceived(const std::string& arg);
};

}  // namespace game
