#pragma once

namespace game {

// Registers the component types of the platform services that scenes may carry (the cross-app
// services, the HTTP client) with eng::TypeRegistry. Safe to call more than once.
void RegisterServiceComponents();

}  // namespace game
