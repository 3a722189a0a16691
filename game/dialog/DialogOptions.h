#pragma once
#include <map>
#include <string>

namespace game {

// What a push asks of the dialog stack. Only the presence of a key counts; callers set "true".
using DialogOptions = std::map<std::string, std::string>;

// The keys the dialog stack reads.
struct DialogOption {
    DialogOption() = delete;
    // Shown as it is: no pop-in and no change of the overlay's tint.
    static constexpr const char* WithoutAnim = "withoutAnim";
    // Violet overlay, no pop-in.
    static constexpr const char* DarkColor = "darkColor";
    // Blue overlay, no pop-in.
    static constexpr const char* BlueColor = "blueColor";
};

}  // namespace game
