/*
 * Gives each ad kind lower-case words that read naturally inside a log line.
 */
#include "platform/sdk/AdKind.h"

namespace plat {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardedVideo:
            return "rewarded video";
    }
    return "ad";
}

}  // namespace plat
