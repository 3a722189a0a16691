/*
 * Records graphics memory in one map keyed by the owner's address. Track() adds, resizes or
 * removes an owner's entry, SetKind() reclassifies it, and Live() and LiveBytes() walk the map to
 * report what remains. No GL call is made here; the figures are those the owners pass in.
 */
#include "engine/gfx/GraphicsMemory.h"

#include <unordered_map>

#include "engine/gfx/Texture.h"

namespace eng {
namespace {

struct Entry {
    GraphicsKind kind;
    int64_t bytes;
    std::string name;
    // Not owned. Live() reads the name through it, so the entry must be removed before the texture
    // is gone.
    const Texture* texture;
};

// Never destroyed: textures held by statics may go after any other static at exit.
std::unordered_map<const void*, Entry>& Ledger() {
    static auto* ledger = new std::unordered_map<const void*, Entry>();
    return *ledger;
}

}  // namespace

void GraphicsMemory::Track(const void* owner, GraphicsKind kind, int64_t bytes, std::string_view name,
                           const Texture* texture) {
    auto& ledger = Ledger();
    if (bytes <= 0) {
        ledger.erase(owner);
        return;
    }
    // try_emplace leaves an existing entry untouched, so a second Track() for the same owner
    // updates only the size; its first kind, name and texture stay.
    auto [it, added] = ledger.try_emplace(owner, Entry{kind, bytes, std::string(name), texture});
    // A texture marked as a target's colour stays the target's when it is resized.
    if (!added) it->second.bytes = bytes;
}

// Does nothing for an owner without an entry, so Track() has to come first.
void GraphicsMemory::SetKind(const void* owner, GraphicsKind kind) {
    if (auto it = Ledger().find(owner); it != Ledger().end()) it->second.kind = kind;
}

std::vector<GraphicsAllocation> GraphicsMemory::Live() {
    std::vector<GraphicsAllocation> live;
    live.reserve(Ledger().size());
    for (const auto& [owner, entry] : Ledger())
        live.push_back({entry.kind, entry.texture ? entry.texture->Name() : entry.name, entry.bytes});
    return live;
}

int64_t GraphicsMemory::LiveBytes(GraphicsKind kind) {
    int64_t bytes = 0;
    for (const auto& [owner, entry] : Ledger())
        if (entry.kind == kind) bytes += entry.bytes;
    return bytes;
}

const char* GraphicsMemory::KindName(GraphicsKind kind) {
    switch (kind) {
        case GraphicsKind::Texture:
            return "texture";
        case GraphicsKind::RenderTarget:
            return "render target";
        case GraphicsKind::Depth:
            return "depth buffer";
        case GraphicsKind::Mesh:
            return "mesh";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace eng
