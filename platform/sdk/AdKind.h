/*
 * Tells apart the two kinds of full-screen ad; banners have none.
 */
#pragma once

namespace plat {

enum class AdKind { Interstitial, RewardedVideo };

const char* AdKindName(AdKind kind);

}  // namespace plat
