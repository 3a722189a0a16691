#include "game/services/ads/AdsManager.h"

namespace game {

void AdsManager::Note(const char* entryPoint, const std::string& arg) {
    received_.push_back({entryPoint, arg});
}

void AdsManager::OnAdStart() {
    Note("OnAdStart");
}

void AdsManager::OnAdFinished(const std::string& str) {
    Note("OnAdFinished", str);
}

void AdsManager::OnShowVideoAdBegin() {
    Note("OnShowVideoAdBegin");
}

void AdsManager::OnVideoAdFinished(const std::string& str) {
    Note("OnVideoAdFinished", str);
}

void AdsManager::OnShowVideoAdEnd() {
    Note("OnShowVideoAdEnd");
}

}  // namespace game
