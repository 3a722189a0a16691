#include "tools/levels/LevelTemplate.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

namespace levels {
namespace {

using OJson = nlohmann::ordered_json;

double Round(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}
OJson Vec(float x, float y, float z) {
    return OJson::array({Round(x), Round(y), Round(z)});
}

OJson Transform(glm::vec2 position, float z, float rotation, glm::vec3 scale) {
    OJson t;
    t["position"] = Vec(position.x, position.y, z);
    if (rotation != 0.0f) t["rotation"] = Vec(0, 0, rotation);
    if (scale != glm::vec3(1.0f)) t["scale"] = Vec(scale.x, scale.y, scale.z);
    return t;
}

OJson Sprite(const std::string& path) {
    return OJson{{"type", "SpriteRenderer"}, {"sprite", path}};
}

// The wall's colour, from "#RRGGBB".
OJson Colour(const std::string& hex) {
    auto channel = [&](size_t at) {
        return Round(static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f);
    };
    return OJson::array({channel(1), channel(3), channel(5), 1});
}

OJson Piece(const DirtPiece& piece, const std::string& name) {
    OJson o;
    o["name"] = name;
    o["transform"] = Transform(piece.position, 0, Round(piece.rotation), {piece.scale, piece.scale, 1});
    const glm::vec2 box = piece.spriteSize * LevelTemplate::PieceColliderShare;
    o["components"] = OJson::array({
        Sprite(piece.sprite),
        {{"type", "BoxCollider"}, {"size", Vec(box.x, box.y, LevelTemplate::PieceDepth)}},
        {{"type", "Rigidbody"}, {"isKinematic", true}},
        {{"type", "TavrinObstacle"}},
    });
    return o;
}

// A sprite child sized so its larger side measures `size` world units.
OJson SizedSprite(const std::string& name, const SpriteCatalog::Frame& frame, float size, float z) {
    const float scale = size / std::max(frame.size.x, frame.size.y);
    OJson o{{"name", name}};
    o["transform"] = Transform({0, 0}, z, 0, {scale, scale, 1});
    o["components"] = OJson::array({Sprite(frame.resourcePath)});
    return o;
}

// Where a sprite sized by SizedSprite lies about its object's origin, in the object's units:
// the lower left and upper right corners.
struct SpriteBox {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
};
SpriteBox BoxOf(const SpriteCatalog::Frame& frame, float size) {
    const glm::vec2 extent = frame.size * (size / std::max(frame.size.x, frame.size.y));
    return {-frame.pivot * extent, (glm::vec2(1.0f) - frame.pivot) * extent};
}

// The child with which a moving part knocks dirt off: the scraper's tag, a trigger box (centre
// and size in its parent's units) on the contact layer, deep enough to reach from the movers
// through the dirt behind them; it knocks once turned `fromAngle` degrees from upright.
OJson Knocker(glm::vec2 center, glm::vec2 size, float fromAngle = 0) {
    OJson o{
        {"name", "knock"}, {"tag", LevelTemplate::KnockerTag}, {"layer", LevelTemplate::MoverContactLayer}};
    OJson knocker{{"type", "DirtKnocker"}};
    if (fromAngle > 0) knocker["fromAngle"] = Round(fromAngle);
    o["components"] = OJson::array({
        knocker,
        {{"type", "BoxCollider"},
         {"isTrigger", true},
         {"center", Vec(center.x, center.y, 0)},
         {"size", Vec(size.x, size.y, LevelTemplate::KnockReach)}},
    });
    return o;
}

// A knocker covering most of a sprite, as the child of the object that draws it at its own size.
OJson SpriteKnocker(const SpriteCatalog::Frame& frame) {
    const SpriteBox box = BoxOf(frame, std::max(frame.size.x, frame.size.y));
    return Knocker(box.Center(), box.Size() * 0.8f);
}

OJson Flip(const Mover& m, const SpriteCatalog::Frame& frame, const std::string& name) {
    OJson o{{"name", name}};
    o["transform"] = Transform({m.position[0], m.position[1]}, 0, 0, glm::vec3(1));
    o["components"] = OJson::array({{{"type", "TavrinFlipComponent"},
                                     {"speed", Round(m.speed)},
                                     {"minAngle", m.minAngle},
                                     {"maxAngle", m.maxAngle},
                                     {"offsetAngle", m.offset}}});
    OJson children = OJson::array({SizedSprite("blade", frame, m.size, 0)});
    if (m.knocks) {
        // The arm's width, the blade's length from just above the hub.
        const SpriteBox box = BoxOf(frame, m.size);
        children.push_back(Knocker(box.Center(), box.Size() * glm::vec2(0.5f, 0.9f)));
    }
    o["children"] = children;
    return o;
}

// A fan turning about the vertical, its head on a stand that stays put.
OJson Rotor(const Mover& m, const SpriteCatalog::Frame& frame, const SpriteCatalog::Frame* stand,
            const std::string& name) {
    OJson head{{"name", "head"}};
    head["components"] = OJson::array({{{"type", "TavrinRotateAroundComponent"},
                                        {"rotateSpeed", Round(m.speed)},
                                        {"maxAngle", m.maxAngle},
                                        {"waitTime", Round(m.wait)}}});
    OJson headChildren = OJson::array({SizedSprite("fan", frame, m.size, 0)});
    if (m.knocks) {
        const SpriteBox box = BoxOf(frame, m.size);
        headChildren.push_back(Knocker(box.Center(), box.Size() * 0.8f));
    }
    head["children"] = headChildren;
    OJson rig{{"name", name}};
    rig["transform"] = Transform({m.position[0], m.position[1]}, 0, 0, glm::vec3(1));
    OJson children = OJson::array();
    if (stand) {
        // Behind the head, standing under its centre, as tall as the head is wide.
        const float scale = m.size * 0.9f / std::max(stand->size.x, stand->size.y);
        OJson post{{"name", "stand"}};
        post["transform"] = Transform({0, 0}, 0.02f, 0, {scale, scale, 1});
        post["components"] = OJson::array({Sprite(stand->resourcePath)});
        children.push_back(post);
    }
    children.push_back(head);
    rig["children"] = children;
    return rig;
}

// The anchor and the swinging weight, siblings; the rope is the weight's child, so it turns with it.
void Pendulum(const Mover& m, const SpriteCatalog::Frame& frame, const SpriteCatalog::Frame& rope,
              const std::string& name, OJson& out) {
    const glm::vec2 anchor(m.anchor[0], m.anchor[1]);
    const glm::vec2 body(m.position[0], m.position[1]);
    OJson pin{{"name", name + "_anchor"}};
    pin["transform"] = Transform(anchor, 0, 0, glm::vec3(1));
    out.push_back(pin);

    const glm::vec2 up = anchor - body;
    const float length = std::sqrt(up.x * up.x + up.y * up.y);
    OJson ropeNode{{"name", "rope"}};
    // The rope's sprite stands up; turned to point from the weight at the anchor.
    const float degrees = std::atan2(-up.x, up.y) * 180.0f / 3.14159265f;
    ropeNode["transform"] = Transform(up * 0.5f, 0.01f, Round(degrees), {1, length / rope.size.y, 1});
    ropeNode["components"] = OJson::array({Sprite(rope.resourcePath)});

    OJson o{{"name", name}};
    o["transform"] = Transform(body, 0, 0, glm::vec3(1));
    o["components"] = OJson::array({{{"type", "TavrinPendulum"},
                                     {"m_anchor", "movers/" + name + "_anchor"},
                                     {"speed", Round(m.speed)}}});
    OJson children = OJson::array({ropeNode, SizedSprite("weight", frame, m.size, 0)});
    if (m.knocks) {
        const SpriteBox box = BoxOf(frame, m.size);
        children.push_back(Knocker(box.Center(), box.Size() * 0.8f));
    }
    o["children"] = children;
    out.push_back(o);
}

// The slider's rig: three hints with their pauses and the slider between them; the slider lays
// its rail across the rig when it starts.
OJson Slider(const Mover& m, const SpriteCatalog::Frame& frame, const std::string& name) {
    auto hint = [&](const char* hintName, float x, float wait) {
        OJson h{{"name", hintName}};
        h["transform"] = Transform({x, 0}, 0, 0, glm::vec3(1));
        h["components"] = OJson::array({{{"type", "WaitTime"}, {"time", Round(wait)}}});
        return h;
    };
    OJson slider{{"name", "slider"}};
    slider["components"] = OJson::array({{{"type", "TavrinMoveLeftRight"},
                                          {"moveSpeed", Round(m.speed)},
                                          {"leftHint", "movers/" + name + "/left"},
                                          {"centerHint", "movers/" + name + "/centre"},
                                          {"rightHint", "movers/" + name + "/right"}}});
    slider["children"] = OJson::array({SizedSprite("board", frame, m.size, -0.02f)});
    OJson rig{{"name", name}};
    rig["transform"] = Transform({m.position[0], m.position[1]}, 0, 0, glm::vec3(1));
    rig["children"] = OJson::array({hint("left", -m.length * 0.5f, m.wait), hint("centre", 0, 0),
                                    hint("right", m.length * 0.5f, m.wait), slider});
    return rig;
}

// A level item brought in from its template, scaled so it measures `size` where its template
// measures `ownSize`.
OJson Item(const char* path, const std::string& name, glm::vec2 position, float z, float scale) {
    // Its body lies on the contact layer: the finger's ray passes through to the glass.
    OJson o{{"template", path}, {"name", name}, {"layer", LevelTemplate::MoverContactLayer}};
    o["transform"] = Transform(position, z, 0, {scale, scale, 1});
    return o;
}

// The hammer's hinge carries the swing; the mallet hangs from it as drawn by its template.
OJson Hammer(const Mover& m, const std::string& name) {
    OJson o{{"name", name}};
    o["transform"] = Transform({m.position[0], m.position[1]}, LevelTemplate::BodiesDepth, 0, glm::vec3(1));
    o["components"] = OJson::array({{{"type", "TavrinHammerComponent"},
                                     {"isLeft", m.left},
                                     {"fallSpeed", Round(m.speed)},
                                     {"upSpeed", Round(m.upSpeed)},
                                     {"waitTime", Round(m.wait)}}});
    const float scale = m.size / Mover::HammerHeight;
    OJson children = OJson::array({Item(LevelTemplate::HammerTemplate, "mallet", {0, 0}, 0, scale)});
    if (m.knocks) {
        // The head where it comes down, back in the movers' plane, from where it reaches the dirt.
        OJson head = Knocker(LevelTemplate::HammerHeadCenter * scale, LevelTemplate::HammerHeadSize * scale,
                             LevelTemplate::HammerKnocksFrom);
        head["transform"] = Transform({0, 0}, -LevelTemplate::BodiesDepth, 0, glm::vec3(1));
        children.push_back(head);
    }
    o["children"] = children;
    return o;
}

OJson Door(const Mover& m, const std::string& name) {
    return Item(LevelTemplate::DoorTemplate, name, {m.position[0], m.position[1]}, LevelTemplate::BodiesDepth,
                m.size / Mover::DoorHeight);
}

// The wheel at its start and the plank under it, running downhill from there to a block across
// its lower end, against which the wheel comes to rest: it never leaves its plank.
OJson Wheel(const Mover& m, const SpriteCatalog::Frame& track, const SpriteCatalog::Frame& stop,
            const std::string& name) {
    const float radians = m.tilt * 3.14159265f / 180.0f;
    const glm::vec2 along(std::cos(radians), std::sin(radians));
    const glm::vec2 downhill = m.tilt < 0 ? along : -along;
    const glm::vec2 up(-along.y, along.x);
    const float radius = LevelTemplate::WheelRadius * m.size / Mover::WheelDiameter;
    // The wheel starts a hair above the plank, one radius in from its upper end.
    const glm::vec2 centre =
        downhill * (m.length * 0.5f - radius) - up * (radius + LevelTemplate::TrackThickness * 0.5f + 0.02f);
    OJson plank{{"name", "track"}, {"layer", LevelTemplate::MoverContactLayer}};
    plank["transform"] = Transform(centre, 0, Round(m.tilt), {m.length / track.size.x, 1, 1});
    plank["components"] = OJson::array({
        Sprite(track.resourcePath),
        {{"type", "BoxCollider"}, {"size", Vec(track.size.x, LevelTemplate::TrackThickness, 1)}},
    });
    // Standing on the plank's top at its lower end, leaning with it.
    const glm::vec2 stopCentre = centre + downhill * (m.length * 0.5f - stop.size.x * 0.5f) +
                                 up * (LevelTemplate::TrackThickness * 0.5f + stop.size.y * 0.5f);
    OJson block{{"name", "stop"}, {"layer", LevelTemplate::MoverContactLayer}};
    block["transform"] = Transform(stopCentre, 0, Round(m.tilt), glm::vec3(1));
    block["components"] = OJson::array({
        Sprite(stop.resourcePath),
        {{"type", "BoxCollider"}, {"size", Vec(stop.size.x, stop.size.y, 1)}},
    });
    OJson rig{{"name", name}};
    rig["transform"] = Transform({m.position[0], m.position[1]}, LevelTemplate::BodiesDepth, 0, glm::vec3(1));
    rig["children"] =
        OJson::array({plank, block,
                      Item(LevelTemplate::WheelTemplate, "wheel", {0, 0}, 0, m.size / Mover::WheelDiameter)});
    return rig;
}

// A sprite turning about its centre a fixed angle every physics step.
OJson Spinner(const Mover& m, const SpriteCatalog::Frame& frame, const std::string& name) {
    OJson o = SizedSprite(name, frame, m.size, 0);
    o["transform"]["position"] = Vec(m.position[0], m.position[1], 0);
    // Seen from the front, turning about the view's axis the negative way is clockwise.
    o["components"].push_back({{"type", "TavrinRotateVelocityComponent"},
                               {"rotateAxis", Vec(0, 0, m.left ? 1.0f : -1.0f)},
                               {"rotateSpeed", Round(m.speed)}});
    if (m.knocks) o["children"] = OJson::array({SpriteKnocker(frame)});
    return o;
}

// A sprite going up and down a vertical shaft of `length`: the shaft's picture is the lift's
// container.
OJson Lift(const Mover& m, const SpriteCatalog::Frame& frame, const SpriteCatalog::Frame& rail,
           const std::string& name) {
    OJson shaft{{"name", "shaft"}};
    shaft["transform"] = Transform({0, 0}, 0.01f, 90, {m.length / rail.size.x, 1, 1});
    shaft["components"] = OJson::array({Sprite(rail.resourcePath)});
    OJson car = SizedSprite("car", frame, m.size, -0.02f);
    car["components"].push_back({{"type", "TavrinMoveUpDown"},
                                 {"container", "movers/" + name + "/shaft"},
                                 {"moveUpSpeed", Round(0.5f * m.speed)},
                                 {"moveDownSpeed", Round(2.0f * m.speed)}});
    if (m.knocks) car["children"] = OJson::array({SpriteKnocker(frame)});
    OJson rig{{"name", name}};
    rig["transform"] = Transform({m.position[0], m.position[1]}, 0, 0, glm::vec3(1));
    rig["children"] = OJson::array({shaft, car});
    return rig;
}

}  // namespace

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
    OJson vertices = OJson::array({Vec(0, 0, 0)});
    OJson uv = OJson::array({OJson::array({0.5, 0.5})});
    for (const glm::vec2& p : outline) {
        vertices.push_back(Vec(p.x, p.y, 0));
        uv.push_back(OJson::array({Round((p.x + h.x) / (2 * h.x)), Round((p.y + h.y) / (2 * h.y))}));
    }
    OJson indices = OJson::array();
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        indices.push_back(0);
        indices.push_back(1 + i);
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
    wallNode["transform"] = Transform({0, 0}, 3, 0, {wallSize.x / wall.size.x, wallSize.y / wall.size.y, 1});
    OJson wallSprite = Sprite(wall.resourcePath);
    wallSprite["color"] = Colour(level.wall);
    wallNode["components"] = OJson::array({wallSprite});
    children.push_back(wallNode);

    // The view fills the pane's box; the frame covers what lies outside the opening.
    OJson viewNode{{"name", "view"}};
    // A texture drawn as a sprite measures 100 pixels a unit.
    const glm::vec2 viewSize = viewPixels / 100.0f;
    viewNode["transform"] = Transform({0, 0}, 1, 0, {2 * half.x / viewSize.x, 2 * half.y / viewSize.y, 1});
    viewNode["components"] = OJson::array({Sprite(ViewPath(id))});
    children.push_back(viewNode);

    OJson glass{{"name", "glass"}};
    glass["transform"] = Transform({0, 0}, 0, 0, glm::vec3(1));
    OJson collider{{"type", "MeshCollider"}};
    const OJson mesh = PaneMesh(level.pane);
    collider["vertices"] = mesh["vertices"];
    collider["indices"] = mesh["indices"];
    glass["components"] = OJson::array({
        {{"type", "MeshRenderer"}, {"mesh", PaneMeshPath(id)}, {"material", GlassMaterialPath(level.grime)}},
        collider,
    });
    // Strokes that run past the glass keep moving the tools.
    OJson touchArea{{"name", "touchArea"}};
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

    const SpriteCatalog::Frame* rope = game ? game->Find(RopeSprite) : nullptr;
    if (!level.movers.empty() && game && rope) {
        OJson parts = OJson::array();
        for (size_t i = 0; i < level.movers.size(); ++i) {
            const Mover& m = level.movers[i];
            const std::string name = m.kind + "_" + std::to_string(i + 1);
            if (m.kind == "hammer") parts.push_back(Hammer(m, name));
            if (m.kind == "door") parts.push_back(Door(m, name));
            if (m.kind == "wheel") {
                const SpriteCatalog::Frame* track = game->Find(TrackSprite);
                const SpriteCatalog::Frame* stop = game->Find(TrackStopSprite);
                if (track && stop) parts.push_back(Wheel(m, *track, *stop, name));
            }
            if (m.HasOwnArt()) continue;
            const SpriteCatalog::Frame* art = game->Find(m.sprite);
            if (!art) continue;  // the baker refuses such a level before it gets here
            if (m.kind == "flip") parts.push_back(Flip(m, *art, name));
            if (m.kind == "pendulum") Pendulum(m, *art, *rope, name, parts);
            if (m.kind == "slider") parts.push_back(Slider(m, *art, name));
            if (m.kind == "rotor") parts.push_back(Rotor(m, *art, game->Find(FanStandSprite), name));
            if (m.kind == "spinner") parts.push_back(Spinner(m, *art, name));
            if (m.kind == "lift") {
                if (const SpriteCatalog::Frame* rail = game->Find(ShaftSprite))
                    parts.push_back(Lift(m, *art, *rail, name));
            }
        }
        OJson movers{{"name", "movers"}};
        movers["transform"] = Transform({0, 0}, MoversDepth, 0, glm::vec3(1));
        movers["children"] = parts;
        children.push_back(movers);
    }

    OJson frame{{"name", "frame"}};
    frame["components"] = OJson::array({Sprite(FramePath(id))});
    OJson foreground{{"name", "foreground"}};
    foreground["children"] = OJson::array({frame});
    children.push_back(foreground);

    root["children"] = children;
    return root;
}

}  // namespace levels
