/*
 * Lays one catalogue's skins out as a row of pages and keeps the dots, the current page and the
 * tab's faces in step with it. BuildPages starts over from the first page; OnPageChanged then
 * follows the pager, and both end by redrawing the dots.
 */
#include "game/screens/store/StoreTab.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SetActive.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/constants/AppConstant.h"

namespace game {

void StoreTab::BuildPages(const std::vector<SkinConfig>& skins, const std::string& pageTemplate,
                          int32_t perPage, float pageWidth) {
    pageViews.clear();
    const auto n = static_cast<int32_t>(skins.size());
    // perPage must be above zero. With 10 skins and 4 per page, whole pages only gives 2 and
    // leaves 2 skins out; otherwise rounding up gives 3.
    const int32_t pageCount = bindings.wholePagesOnly ? n / perPage : (n + perPage - 1) / perPage;
    for (int32_t i = 0; pageContent && i < pageCount; ++i) {
        eng::SceneObject* page =
            eng::Instantiate(AppConstant::GamePrefix() + pageTemplate, pageContent.Get());
        TavrinSkinPageComponent* pageComp = page ? page->GetComponent<TavrinSkinPageComponent>() : nullptr;
        if (!pageComp) {
            eng::Log::Error("TavrinStoreComponent: " + pageTemplate + " makes no skin page");
            break;
        }
        const int32_t first = i * perPage;
        // The last page may be short: for 10 skins by 4, page 2 starts at 8 and takes 2.
        const int32_t count = std::min(perPage, n - first);
        pageComp->InitWith(std::vector<SkinConfig>(skins.begin() + first, skins.begin() + first + count),
                           catalog.kind);
        if (auto* rect = page->GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition(
                {(static_cast<float>(i) - static_cast<float>(pageCount - 1) / 2.0f) * pageWidth, 0});
        page->GetTransform().SetLocalScale({1, 1, 1});
        pageViews.emplace_back(page);
    }
    currentPageIndex = 0;
    currentPageView = pageViews.empty() ? eng::Ref<eng::SceneObject>() : pageViews.front();
    UpdateIndicator();
}

void StoreTab::OnPageChanged(int32_t index) {
    currentPageIndex = index;
    // An index outside the pages leaves the current view as it was, though the index itself is
    // still stored.
    if (index >= 0 && index < static_cast<int32_t>(pageViews.size()))
        currentPageView = pageViews[static_cast<size_t>(index)];
    UpdateIndicator();
}

void StoreTab::UpdateIndicator() const {
    for (size_t i = 0; i < indicators.size(); ++i)
        eng::SetActive(indicators[i], static_cast<int32_t>(i) == currentPageIndex);
}

void StoreTab::SetSelected(bool selected) const {
    // Only the selected face is switched; btnOff is left as it is.
    eng::SetActive(btnOn, selected);
    eng::SetActive(view, selected);
}

void StoreTab::SetButtonsInteractable(bool interactable) const {
    for (eng::SceneObject* face : {btnOn.Get(), btnOff.Get()}) {
        if (!face) continue;
        if (auto* button = face->GetComponent<eng::Button>()) button->SetInteractable(interactable);
    }
}

TavrinSkinPageComponent* StoreTab::CurrentPage() const {
    return currentPageView ? currentPageView->GetComponent<TavrinSkinPageComponent>() : nullptr;
}

}  // namespace game
