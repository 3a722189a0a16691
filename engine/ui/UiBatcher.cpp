#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/ui/UiShader.h"

namespace eng {

UiBatcher::UiBatcher() = default;
UiBatcher::~UiBatcher() = default;

bool UiBatcher::EnsureMaterial() {
    if (white_) return true;
    if (shaderFailed_) return false;
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Texture::FromPixels(1, 1, white, {}, "UI white");
    if (!white_) shaderFailed_ = true;
    return white_ != nullptr;
}

Material* UiBatcher::MaterialFor(int colourSlots, int coverageSlots) {
    std::unique_ptr<Material>& material = materials_[colourSlots][coverageSlots];
    if (material) return material.get();
    if (shaderFailed_) return nullptr;
    const std::string name = "UI " + std::to_string(colourSlots) + "+" + std::to_string(coverageSlots);
    std::shared_ptr<Shader> shader = Shader::FromCombined(name, UiShader::Source(colourSlots, coverageSlots));
    if (!shader) {
        Log::Error("the interface cannot draw: its shader " + name + " does not build");
        shaderFailed_ = true;
        return nullptr;
    }
    material = std::make_unique<Material>(shader, "UI");
    material->SetBlend(BlendMode::Alpha);
    material->SetDepthTest(false);
    material->SetDepthWrite(false);
    material->SetCull(CullMode::Off);
    return material.get();
}

void UiBatcher::BeginFrame() {
    elements_.clear();
    vertices_.clear();
    indices_.clear();
    order_.clear();
    canvasStart_ = 0;
}

void UiBatcher::Add(const std::shared_ptr<Texture>& texture, std::span<const Vertex> vertices,
                    std::span<const uint32_t> indices, const Rect& bounds) {
    if (indices.empty()) return;
    Element element;
    // Plain colour samples the batcher's own white, filtered as the atlases are.
    element.texture = texture && texture != GfxDevice::WhiteTexture() ? texture : nullptr;
    element.firstVertex = vertices_.size();
    element.vertexCount = vertices.size();
    element.firstIndex = indices_.size();
    element.indexCount = indices.size();
    element.bounds = bounds;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    elements_.push_back(std::move(element));
}

void UiBatcher::EndCanvas() {
    const size_t begin = canvasStart_, end = elements_.size();
    canvasStart_ = end;
    std::vector<const Texture*> colour, coverage;
    for (size_t i = begin; i < end; ++i) {
        const Texture* t = elements_[i].texture.get();
        std::vector<const Texture*>& kind = t && t->Format() == GL_RED ? coverage : colour;
        if (std::find(kind.begin(), kind.end(), t) == kind.end()) kind.push_back(t);
    }
    // A canvas of no more textures than a draw holds draws in its own order.
    if (colour.size() <= UiShader::FirstCoverageSlot &&
        coverage.size() <= UiShader::Slots - UiShader::FirstCoverageSlot) {
        for (size_t i = begin; i < end; ++i) order_.push_back(i);
        return;
    }
    OrderByTexture(begin, end);
}

void UiBatcher::OrderByTexture(size_t begin, size_t end) {
    const size_t count = end - begin;
    auto at = [&](size_t i) -> const Element& { return elements_[begin + i]; };
    // An element's layer is one above every earlier element it overlaps with another texture
    // (and the same as one it overlaps with its own), so elements of a layer never overlap
    // across textures and may be drawn grouped by texture.
    std::vector<int> layer(count, 0);
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (!at(i).bounds.Overlaps(at(j).bounds)) continue;
            const int needed = layer[j] + (at(j).texture == at(i).texture ? 0 : 1);
            layer[i] = std::max(layer[i], needed);
        }
    }
    // An element may also go higher, up to just below the first later element that overlaps it
    // with another texture. Later elements settle first: each joins the highest layer within its
    // reach where a later element of its texture draws already, or else goes as high as it can
    // and leaves room below for the earlier ones (a row of buttons under a dialog's dimmer draws
    // with the dimmer). Every move keeps each overlap in order; the raised layering is used when
    // it makes no more draws than the lowest one.
    std::vector<int> raised = layer;
    for (size_t k = count; k-- > 0;) {
        int highest = std::numeric_limits<int>::max();
        for (size_t j = k + 1; j < count; ++j) {
            if (!at(k).bounds.Overlaps(at(j).bounds)) continue;
            highest = std::min(highest, raised[j] - (at(j).texture == at(k).texture ? 0 : 1));
        }
        if (highest == std::numeric_limits<int>::max()) continue;  // nothing later overlaps it
        int join = -1;
        for (size_t j = k + 1; j < count; ++j) {
            if (at(j).texture == at(k).texture && raised[j] >= layer[k] && raised[j] <= highest)
                join = std::max(join, raised[j]);
        }
        raised[k] = join >= 0 ? join : std::max(layer[k], highest);
    }
    // Within a layer, textures in the order they first appear, except that the texture the
    // layer below ended with goes first and continues its draw.
    auto orderOf = [&](const std::vector<int>& layers) {
        std::vector<size_t> firstSeen(count);
        for (size_t i = 0; i < count; ++i) {
            firstSeen[i] = i;
            for (size_t j = 0; j < i; ++j) {
                if (layers[j] == layers[i] && at(j).texture == at(i).texture) {
                    firstSeen[i] = firstSeen[j];
                    break;
                }
            }
        }
        std::vector<size_t> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (layers[a] != layers[b]) return layers[a] < layers[b];
            return firstSeen[a] < firstSeen[b];
        });
        for (size_t first = 0; first < count;) {
            size_t last = first;
            while (last < count && layers[order[last]] == layers[order[first]]) ++last;
            if (first > 0) {
                const Texture* below = at(order[first - 1]).texture.get();
                std::stable_partition(order.begin() + static_cast<long>(first),
                                      order.begin() + static_cast<long>(last),
                                      [&](size_t e) { return at(e).texture.get() == below; });
            }
            first = last;
        }
        return order;
    };
    // A texture change for each change of texture along the order.
    auto changes = [&](const std::vector<size_t>& order) {
        size_t n = 0;
        for (size_t i = 0; i < count; ++i) n += i == 0 || at(order[i]).texture != at(order[i - 1]).texture;
        return n;
    };
    std::vector<size_t> order = orderOf(layer);
    std::vector<size_t> raisedOrder = orderOf(raised);
    if (changes(raisedOrder) <= changes(order)) order = std::move(raisedOrder);
    for (size_t i : order) order_.push_back(begin + i);
}

std::optional<size_t> UiBatcher::SlotFor(const std::shared_ptr<Texture>& texture) {
    const bool coverage = texture->Format() == GL_RED;
    const size_t first = coverage ? UiShader::FirstCoverageSlot : 0;
    const size_t end = coverage ? UiShader::Slots : UiShader::FirstCoverageSlot;
    for (size_t slot = first; slot < end; ++slot) {
        if (slots_[slot] == texture) return slot;
        if (!slots_[slot]) {
            slots_[slot] = texture;
            return slot;
        }
    }
    return std::nullopt;
}

int UiBatcher::Draw(const glm::mat4& viewProj) {
    meshesUsed_ = 0;
    if (order_.empty() || !EnsureMaterial()) return 0;
    int draws = 0;
    for (auto& slot : slots_) slot.reset();
    batchVertices_.clear();
    batchIndices_.clear();
    for (size_t index : order_) {
        const Element& e = elements_[index];
        const std::shared_ptr<Texture>& texture = e.texture ? e.texture : white_;
        std::optional<size_t> slot = SlotFor(texture);
        if (!slot) {
            draws += Flush(viewProj);
            slot = SlotFor(texture);
        }
        const auto base = static_cast<uint32_t>(batchVertices_.size());
        for (size_t k = 0; k < e.vertexCount; ++k) {
            batchVertices_.push_back(vertices_[e.firstVertex + k]);
            batchVertices_.back().position.z = static_cast<float>(*slot);
        }
        for (size_t k = 0; k < e.indexCount; ++k) batchIndices_.push_back(base + indices_[e.firstIndex + k]);
    }
    draws += Flush(viewProj);
    return draws;
}

bool UiBatcher::Flush(const glm::mat4& viewProj) {
    if (batchIndices_.empty()) return false;
    // Each kind's slots fill from its first on.
    int colour = 0, coverage = 0;
    while (colour < UiShader::FirstCoverageSlot && slots_[colour]) ++colour;
    while (UiShader::FirstCoverageSlot + coverage < UiShader::Slots &&
           slots_[UiShader::FirstCoverageSlot + coverage])
        ++coverage;
    Material* material = MaterialFor(colour, coverage);
    bool drawn = false;
    if (material) {
        for (int i = 0; i < UiShader::Slots; ++i) material->SetTexture(UiShader::SlotName(i), slots_[i]);
        if (meshesUsed_ == meshes_.size()) meshes_.push_back(std::make_unique<Mesh>(MeshUsage::Dynamic));
        Mesh& mesh = *meshes_[meshesUsed_++];
        mesh.SetVertices(batchVertices_);
        if (batchVertices_.size() <= 0xFFFF) {
            narrowIndices_.assign(batchIndices_.begin(), batchIndices_.end());
            mesh.SetIndices(std::span<const uint16_t>(narrowIndices_));
        } else {
            mesh.SetIndices(std::span<const uint32_t>(batchIndices_));
        }
        drawn = GfxDevice::DrawMesh(mesh, *material, glm::mat4(1.0f), viewProj);
    }
    for (auto& slot : slots_) slot.reset();
    batchVertices_.clear();
    batchIndices_.clear();
    return drawn;
}

void UiBatcher::Forget() {
    BeginFrame();
    for (auto& slot : slots_) slot.reset();
    for (auto& row : materials_)
        for (auto& material : row)
            if (material)
                for (int i = 0; i < UiShader::Slots; ++i)
                    material->SetTexture(UiShader::SlotName(i), nullptr);
}

}  // namespace eng
