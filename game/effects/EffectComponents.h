#pragma once

namespace game {

// Registers the component types the meta screens share (the diamond counter, the counting label,
// the reward flight's manager and the pager) with eng::TypeRegistry, so templates can name them.
// Safe to call more than once.
void RegisterEffectComponents();

}  // namespace game
