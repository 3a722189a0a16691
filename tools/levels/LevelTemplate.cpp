/*
 * Builds a level's template as an ordered JSON tree out of its description, the dirt already laid
 * out for it, the size of its view picture and the atlas frames. The level component at the root
 * refers to other nodes by name, so those names have to match the children appended further down.
 * Depth grows away from the viewer: the wall stands at 3, the view at 1, the touch area at 0.5,
 * the glass at 0 and the movers below zero.
 */
#include "tools/levels/LevelTemplate.h"

#include <glm/vec3.hpp>

#include "tools/levels/MoverKind.h"
#include "tools/levels/TemplateJson.h"

namespace levels {
namespace {

using OJson = nlohmann::ordered_json;
// Calls through a function pointer can't use default arguments, so these short names take every
// argument in full.
constexpr auto Round = &TemplateJson::Round;
constexpr auto Vec = &TemplateJson::Vec;
constexpr auto Transform = &TemplateJson::Transform;
constexpr auto Sprite = &TemplateJson::Sprite;

// The wall's colour, from "#RRGGBB".
OJson Colour(const std::string& hex) {
    // Reads two hex digits from a given place; the '#' takes place 0, hence 1, 3 and 5 below.
    // "#E9D8BC" gives 233, 216 and 188, so [0.914, 0.847, 0.737, 1]. Text that is too short or not
    // hex makes substr or stoi throw, so the colour must be well formed by now.
    auto channel = [&](size_t at) {
        return Round(static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f);
    };
    return OJson::array({channel(1), channel(3), channel(5), 1});
}

OJson Piece(const DirtPiece& piece, const std::string& name) {
    OJson o;
    o["name"] = name;
    // The turn is rounded before Transform tests it against zero, so one of 0.0004 degrees is left
    // out instead of written as 0.
    o["transform"] = Transform(piece.position, 0, Round(piece.rotation), {piece.scale, piece.scale, 1});
    // The box is taken without piece.scale, because the node's transform already carries it. A
    // sprite of 1 by 0.5 units gets a box of 0.8 by 0.4.
    const glm::vec2 box = piece.spriteSize * LevelTemplate::PieceColliderShare;
    o["components"] = OJson::array({
        Sprite(piece.sprite),
        {{"type", "BoxCollider"}, {"size", Vec(box.x, box.y, LevelTemplate::PieceDepth)}},
        {{"type", "Rigidbody"}, {"isKinematic", true}},
        {{"type", "TavrinObstacle"}},
    });
    return o;
}

}  // namespace

// Any name but the two tested here, an unknown one included, gets the streaks.
std::string LevelTemplate::GlassMaterialPath(const std::string& grime) {
    if (grime == "grime_dust") return "Tavrin/Materials/GlassDust";
    if (grime == "grime_smudges") return "Tavrin/Materials/GlassSmudges";
    return "Tavrin/Materials/GlassStreaks";
}

OJson LevelTemplate::PaneMesh(const PaneShape& pane) {
    // A fan from the pane's centre (every pane is convex), so the glass is drawn only inside its
    // outline: a porthole's ring does not leave the corners of its box hazed.
    const glm::vec2 h = pane.HalfExtents();
    const std::vector<glm::vec2> outline = pane.Outline();
    // The centre is vertex 0 and the outline follows from 1, with one uv for each vertex in the
    // same order.
    OJson vertices = OJson::array({Vec(0, 0, 0)});
    OJson uv = OJson::array({OJson::array({0.5, 0.5})});
    for (const glm::vec2& p : outline) {
        vertices.push_back(Vec(p.x, p.y, 0));
        // Maps -h..h to 0..1, so on a pane 6 wide x = -3 gives 0 and x = 3 gives 1. The pane's
        // width and height must not be zero.
        uv.push_back(OJson::array({Round((p.x + h.x) / (2 * h.x)), Round((p.y + h.y) / (2 * h.y))}));
    }
    OJson indices = OJson::array();
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        indices.push_back(0);
        indices.push_back(1 + i);
        // The remainder closes the fan: with four outline points the last triangle is 0, 4, 1. The
        // triangles keep the winding of the outline.
        indices.push_back(1 + (i + 1) % n);
    }
    OJson mesh;
    mesh["vertices"] = vertices;
    mesh["uv"] = uv;
    mesh["indices"] = indices;
    return mesh;
}

OJson LevelTemplate::Build(const LevelDescription& level, const std::vector<DirtGroupLayout>& dirt,
                           glm::vec2 viewPixels, const SpriteCatalog::Frame& wall,
                           const SpriteCatalog* game) {
    const int id = level.id;
    const glm::vec2 half = level.pane.HalfExtents();

    OJson root;
    root["name"] = "Level " + std::to_string(id);
    OJson levelComponent{{"type", "TavrinLevelComponent"}};
    // Named under the same condition as the node is made below, so a level without dirt doesn't
    // refer to a missing step.
    if (!dirt.empty()) levelComponent["ndStep1"] = "ndStep1";
    levelComponent["ndStep2"] = "ndStep2";
    levelComponent["ndStep3"] = "ndStep3";
    levelComponent["foreground"] = "foreground";
    levelComponent["frame"] = "ndStep3/glass";
    levelComponent["startStep"] = level.startStep;
    root["components"] = OJson::array({levelComponent});

    OJson children = OJson::array();

    // The room: far behind everything, wider than any screen.
    const glm::vec2 wallSize(40.0f, 60.0f);
    OJson wallNode{{"name", "wall"}};
    // Dividing by the sprite's size makes the wall 40 by 60 units whatever picture it uses;
    // neither side of that picture may be zero.
    wallNode["transform"] = Transform({0, 0}, 3, 0, {wallSize.x / wall.size.x, wallSize.y / wall.size.y, 1});
    OJson wallSprite = Sprite(wall.resourcePath);
    wallSprite["color"] = Colour(level.wall);
    wallNode["components"] = OJson::array({wallSprite});
    children.push_back(wallNode);

    // The view fills the pane's box; the frame covers what lies outside the opening.
    OJson viewNode{{"name", "view"}};
    // A texture drawn as a sprite measures 100 pixels a unit.
    const glm::vec2 viewSize = viewPixels / 100.0f;
    // The axes scale apart, so the picture has to come in the pane's proportions or it is
    // stretched. For a pane of 6 by 8, 600x800 pixels give a scale of 1 and 300x400 a scale of 2.
    viewNode["transform"] = Transform({0, 0}, 1, 0, {2 * half.x / viewSize.x, 2 * half.y / viewSize.y, 1});
    viewNode["components"] = OJson::array({Sprite(ViewPath(id))});
    children.push_back(viewNode);

    OJson glass{{"name", "glass"}};
    glass["transform"] = Transform({0, 0}, 0, 0, glm::vec3(1));
    OJson collider{{"type", "MeshCollider"}};
    // The collider carries its triangles inline and needs no uv, while the renderer names its mesh
    // by path.
    const OJson mesh = PaneMesh(level.pane);
    collider["vertices"] = mesh["vertices"];
    collider["indices"] = mesh["indices"];
    glass["components"] = OJson::array({
        {{"type", "MeshRenderer"}, {"mesh", PaneMeshPath(id)}, {"material", GlassMaterialPath(level.grime)}},
        collider,
    });
    // Strokes that run past the glass keep moving the tools.
    OJson touchArea{{"name", "touchArea"}};
    // Behind the glass, so a ray that crosses both meets the glass first.
    touchArea["transform"] = Transform({0, 0}, 0.5f, 0, {30, 40, 1});
    touchArea["components"] = OJson::array({{{"type", "MeshCollider"}, {"quad", true}}});
    OJson step3{{"name", "ndStep3"}};
    step3["components"] = OJson::array({{{"type", "GlassClean"}}});
    step3["children"] = OJson::array({glass, touchArea});
    children.push_back(step3);

    OJson step2{{"name", "ndStep2"}};
    step2["components"] = OJson::array({{{"type", "PaintCleaner"}}});
    children.push_back(step2);

    if (!dirt.empty()) {
        OJson step1{{"name", "ndStep1"}};
        step1["components"] = OJson::array({{{"type", "DirtyClean"}}});
        OJson groups = OJson::array();
        for (const DirtGroupLayout& group : dirt) {
            OJson node{{"name", group.name}};
            // The count is of the pieces really laid out, not the number the description asks for.
            node["components"] =
                OJson::array({{{"type", "ObstacleGroup"}, {"count", static_cast<int>(group.pieces.size())}}});
            OJson pieces = OJson::array();
            for (size_t i = 0; i < group.pieces.size(); ++i) {
                pieces.push_back(Piece(group.pieces[i], group.name + "_" + std::to_string(i + 1)));
            }
            node["children"] = pieces;
            groups.push_back(node);
        }
        step1["children"] = groups;
        children.push_back(step1);
    }

    // Without the game atlas the movers are left out altogether.
    if (!level.movers.empty() && game) {
        OJson parts = OJson::array();
        for (size_t i = 0; i < level.movers.size(); ++i) {
            const Mover& m = level.movers[i];
            const MoverKind* kind = MoverKind::Find(m.kind);
            // The baker refuses a level whose part lacks its kind or its art before it gets here.
            if (!kind) continue;
            const SpriteCatalog::Frame* sprite = kind->HasOwnArt() ? nullptr : game->Find(m.sprite);
            if (!kind->HasOwnArt() && !sprite) continue;
            // Numbered by place in the whole list, not within a kind: a flip followed by a slider
            // gives flip_1 and slider_2, and a skipped part leaves a gap.
            const std::string name = m.kind + "_" + std::to_string(i + 1);
            // The part holds references to this turn's locals, so a kind may use it only during
            // the call. There is no null test, so a listed kind must have its build set.
            kind->build({m, name, sprite, *game}, parts);
        }
        OJson movers{{"name", "movers"}};
        // The parts' own depths count from this node's.
        movers["transform"] = Transform({0, 0}, MoversDepth, 0, glm::vec3(1));
        movers["children"] = parts;
        children.push_back(movers);
    }

    OJson frame{{"name", "frame"}};
    // Unlike the view, the frame gets no scale here, so its picture's own size decides how large
    // it appears.
    frame["components"] = OJson::array({Sprite(FramePath(id))});
    OJson foreground{{"name", "foreground"}};
    foreground["children"] = OJson::array({frame});
    children.push_back(foreground);

    root["children"] = children;
    return root;
}

}  // namespace levels
