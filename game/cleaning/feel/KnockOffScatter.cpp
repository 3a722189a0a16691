/*
 * Watches the dirt pieces and, when one is marked cleaned, swaps its picture for a flying copy.
 * Update waits for a scrape stage, lists the scene's uncleaned pieces once, and from then on drops
 * a piece from the list when it is cleaned or gone, so none scatters twice. Scatter builds the
 * copy under this object and hands it to a tween sequence that destroys it at the end.
 */
#include "game/cleaning/feel/KnockOffScatter.h"

#include <glm/geometric.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/scrape/DirtyClean.h"

namespace game {

void KnockOffScatter::Update() {
    const DirtyClean* stage = DirtyClean::Instance.Get();
    if (!stage) return;
    if (!listed) {
        // The pieces are in place with their stage: the level template is built.
        listed = true;
        if (eng::Scene* scene = GetSceneObject().GetScene()) {
            for (TavrinObstacle* piece : scene->FindObjectsOfType<TavrinObstacle>(true)) {
                if (!piece->cleaned) pieces.emplace_back(piece);
            }
        }
    }
    // Runs backwards because erasing entry i shifts only the entries after it, which this pass has
    // already seen.
    for (size_t i = pieces.size(); i-- > 0;) {
        TavrinObstacle* piece = pieces[i].Get();
        if (piece && !piece->cleaned) continue;
        if (piece) Scatter(*piece, *stage);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void KnockOffScatter::Scatter(TavrinObstacle& piece, const DirtyClean& stage) {
    eng::SceneObject& object = piece.GetSceneObject();
    auto* look = object.GetComponent<eng::SpriteRenderer>();
    eng::Scene* scene = GetSceneObject().GetScene();
    // A piece with no visible picture has nothing to fling; Update still takes it off the list.
    if (!look || !look->Enabled() || !scene) return;
    ++scattered;
    const eng::Transform& from = object.GetTransform();
    // Away from what knocked it (the scraper's blade or a moving part), else from the scraper,
    // or any way when it cannot be told.
    glm::vec2 away{random.Range(-1.0f, 1.0f), random.Range(-0.2f, 1.0f)};
    const eng::SceneObject* scraper = stage.Tool();
    if (piece.knockedFrom || scraper) {
        // The scraper is read only when knockedFrom is unset, and the test above then guarantees
        // that it is not null.
        const glm::vec2 origin =
            piece.knockedFrom ? *piece.knockedFrom : glm::vec2(scraper->GetTransform().Position());
        const glm::vec2 d = glm::vec2(from.Position()) - origin;
        if (glm::length(d) > 1e-3f) away = d;
    }
    // The random direction can itself come out near zero, and normalizing a zero vector would
    // divide by zero.
    if (glm::length(away) < 1e-3f) away = {1, 0};
    away = glm::normalize(away) * random.Range(MinFling, MaxFling);

    eng::SceneObject* flung = scene->CreateObject("Flung", &GetSceneObject());
    eng::Transform& t = flung->GetTransform();
    const glm::vec3 start(glm::vec2(from.Position()), FlingZ);
    t.SetPosition(start);
    t.SetRotation(from.Rotation());
    t.SetLocalScale(from.LossyScale());
    auto* picture = flung->AddComponent<eng::SpriteRenderer>();
    picture->sprite = look->sprite;
    picture->color = look->color;
    picture->flipX = look->flipX;
    picture->flipY = look->flipY;
    look->SetEnabled(false);

    const float spin = random.Sign() * random.Range(MinSpin, MaxSpin);
    const glm::vec3 turned = t.LocalEulerAngles() + glm::vec3(0, 0, spin);
    eng::Sequence& fly = eng::Tweens::Sequence(*flung);
    fly.Append(eng::Tweens::MoveX(t, start.x + away.x, Seconds).SetEase(eng::Ease::OutQuad));
    fly.Join(eng::Tweens::LocalRotate(t, turned, Seconds, eng::RotateMode::FastBeyond360)
                 .SetEase(eng::Ease::OutQuad));
    fly.Join(eng::Tweens::Scale(t, from.LossyScale() * 1.15f, Seconds));
    // The height is two tweens on one axis, placed by time: 0.27 seconds to the top, then 0.63
    // seconds down to Drop below the start, not below the top. The fling's own y counts for 0.3 of
    // its value: at away.y = 2 the top is 1.2 above the start, at -2 it is level with it.
    fly.Insert(0, eng::Tweens::MoveY(t, start.y + away.y * 0.3f + ArcHeight, Seconds * 0.3f)
                      .SetEase(eng::Ease::OutQuad));
    fly.Insert(Seconds * 0.3f,
               eng::Tweens::MoveY(t, start.y - Drop, Seconds * 0.7f).SetEase(eng::Ease::InQuad));
    // The fade takes only the second half, from 0.45 to 0.9 seconds, so the picture keeps its full
    // colour at first.
    fly.Insert(Seconds * 0.5f, eng::Tweens::To(
                                   *flung, [picture] { return picture->color.a; },
                                   [picture](float a) { picture->color.a = a; }, 0.0f, Seconds * 0.5f));
    fly.AppendCallback([f = eng::Ref<eng::SceneObject>(flung)] {
        eng::SceneObject* o = f.Get();
        if (eng::Scene* current = o ? o->GetScene() : nullptr) current->Destroy(o);
    });
}

}  // namespace game
