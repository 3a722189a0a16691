#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// A slot dialog for a roll the caller has already decided: it flickers random multipliers from
// the caller's range, lands on the caller's multiplier, holds it a second and closes, then runs
// the caller's callback. It draws no odds of its own.
class LuckySpinComponent : public DialogComponent {
    ENG_COMPONENT("LuckySpinComponent")
  public:
    using Action = std::function<void()>;

    // Not under the game prefix.
    static constexpr const char* ViewPath = "Prefabs/SlotView";
    static constexpr int32_t Flickers = 10;
    static constexpr float FlickerSeconds = 0.3f;
    static constexpr float HoldSeconds = 1.0f;
    // How much the number swells as each value comes in.
    static constexpr float FlickerKick = 0.12f;
    static constexpr float ResultKick = 0.3f;

    eng::Ref<eng::Label> lblMulti;
    Action randomEndCallback;
    int32_t multiNum = 1;
    int32_t spinCount = 0;
    // Lowest flicker value and one past the highest.
    std::array<int32_t, 2> range{1, 2};

    static void Reflect(auto& t) { t.Field("lblMulti", &LuckySpinComponent::lblMulti); }

    // Sample: LuckySpinComponent::CreateAndPop(3, {2, 6}, [] {}) shows X2..X5, then X3.
    static LuckySpinComponent* CreateAndPop(int32_t multi, std::array<int32_t, 2> range, Action endCallback);
    void InitWith(int32_t multi, std::array<int32_t, 2> r, Action endCallback);
    void StartSpinAnim();
    void ShowRandomMulti();

  protected:
    std::function<void()> TakeCloseAction() override;

  private:
    void Schedule(float seconds, std::function<void()> next);
    void Show(int32_t multi);
};

}  // namespace game
