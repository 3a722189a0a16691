#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/data/config/SkinCatalog.h"
#include "game/data/config/SkinConfig.h"
#include "game/effects/PageView.h"
#include "game/screens/store/TavrinSkinPageComponent.h"

namespace game {

// One tab of the skin store, showing one skin catalogue: its pages of skins, the pager that
// swipes them and its dots, the two faces of its tab button and the view they show. The store
// holds one for each catalogue; its template fills each tab's parts under the names of the
// tab's Bindings.
struct StoreTab {
    // The names the store's template gives this tab's parts, and how the tab pages its catalogue.
    struct Bindings {
        const char* indicators;
        const char* pageContent;
        const char* pageView;
        const char* btnOn;
        const char* btnOff;
        const char* view;
        // Only full pages are shown: skins past the last full page are left out.
        bool wholePagesOnly;
    };

    StoreTab(const SkinCatalog& shown, const Bindings& names) : catalog(shown), bindings(names) {}

    // Binds the tab's parts to the store's fields named by its bindings.
    template <class Builder, class Store>
    static void Reflect(Builder& t, StoreTab Store::*tab, const Bindings& names) {
        t.Field(names.indicators, tab, &StoreTab::indicators);
        t.Field(names.pageContent, tab, &StoreTab::pageContent);
        t.Field(names.pageView, tab, &StoreTab::pageView);
        t.Field(names.btnOn, tab, &StoreTab::btnOn);
        t.Field(names.btnOff, tab, &StoreTab::btnOff);
        t.Field(names.view, tab, &StoreTab::view);
    }

    // Lays the catalogue's skins out on pages of perPage from the page template, pageWidth apart
    // and centred under pageContent, and shows the first.
    void BuildPages(const std::vector<SkinConfig>& skins, const std::string& pageTemplate, int32_t perPage,
                    float pageWidth);
    // The pager moved to the page at index.
    void OnPageChanged(int32_t index);
    // Dot i is lit exactly when page i is shown.
    void UpdateIndicator() const;
    // The tab chosen or not: its button's selected face and its view.
    void SetSelected(bool selected) const;
    // Both faces of its button.
    void SetButtonsInteractable(bool interactable) const;
    TavrinSkinPageComponent* CurrentPage() const;

    const SkinCatalog& catalog;
    const Bindings& bindings;

    // Set in the template.
    std::vector<eng::Ref<eng::SceneObject>> indicators;
    eng::Ref<eng::SceneObject> pageContent;
    eng::Ref<PageView> pageView;
    eng::Ref<eng::SceneObject> btnOn;
    eng::Ref<eng::SceneObject> btnOff;
    eng::Ref<eng::SceneObject> view;

    // The pages, in order, and the one shown.
    std::vector<eng::Ref<eng::SceneObject>> pageViews;
    eng::Ref<eng::SceneObject> currentPageView;
    int32_t currentPageIndex = 0;
};

}  // namespace game
