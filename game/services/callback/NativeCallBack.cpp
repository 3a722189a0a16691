/*
 * Turns a method name and a string argument from the SDK into a call on AdsManager or
 * RemoteConfigManager. Update hands Receive to AndroidUtils, Receive looks the name up in the
 * Routes table, and the matching handler forwards to its manager. The handlers keep no state, so
 * the table is the only link between a name and its effect.
 */
#include "game/services/callback/NativeCallBack.h"

#include "engine/core/Log.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/remote/RemoteConfigManager.h"

namespace game {

std::span<const NativeCallBack::Route> NativeCallBack::Routes() {
    // Names must match the SDK's spelling exactly, case included. Reflect registers the same rows,
    // so a handler added here is both dispatched and reflected.
    static constexpr Route routes[] = {
        {"onShowInterstitialAdStart", &NativeCallBack::OnShowInterstitialAdStart},
        {"onInterstitialAdFinished", &NativeCallBack::OnInterstitialAdFinished},
        {"onShowVideoAdBegin", &NativeCallBack::OnShowVideoAdBegin},
        {"onVideoAdFinished", &NativeCallBack::OnVideoAdFinished},
        {"onShowVideoAdEnd", &NativeCallBack::OnShowVideoAdEnd},
        {"onRemoteConfigReceived", &NativeCallBack::OnRemoteConfigReceived},
    };
    // The span only points at the array, which outlives the call because it is static.
    return routes;
}

void NativeCallBack::Update() {
    AndroidUtils::Instance()->DeliverCallbacks(
        [this](const std::string& method, const std::string& arg) { Receive(method, arg); });
}

void NativeCallBack::Receive(const std::string& method, const std::string& arg) {
    for (const Route& route : Routes()) {
        // The std::string on the left makes this compare characters rather than pointers.
        if (method == route.method) {
            (this->*route.handler)(arg);
            return;
        }
    }
    eng::Log::Warning("NativeCallBack: no handler for \"" + method + "\"");
}

void NativeCallBack::OnShowInterstitialAdStart(const std::string& /*arg*/) {
    AdsManager::Instance()->OnAdStart();
}

void NativeCallBack::OnInterstitialAdFinished(const std::string& arg) {
    AdsManager::Instance()->OnAdFinished(arg);
}

void NativeCallBack::OnShowVideoAdBegin(const std::string& /*arg*/) {
    AdsManager::Instance()->OnShowVideoAdBegin();
}

void NativeCallBack::OnVideoAdFinished(const std::string& arg) {
    AdsManager::Instance()->OnVideoAdFinished(arg);
}

void NativeCallBack::OnShowVideoAdEnd(const std::string& /*arg*/) {
    AdsManager::Instance()->OnShowVideoAdEnd();
}

void NativeCallBack::OnRemoteConfigReceived(const std::string& /*arg*/) {
    RemoteConfigManager::Instance()->OnRemoteConfigReceived();
}

}  // namespace game
