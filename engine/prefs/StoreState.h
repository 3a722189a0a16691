#pragma once

namespace eng {

// What opening or checking a store found.
enum class StoreState {
    Ready,
    // Not a readable store of ours: moved aside for a fresh one.
    Corrupt,
    // Another process holds it; nothing is known of the file.
    Busy,
    // Out of reach (permissions, a full disk, a read-only place), never moved.
    Unavailable,
};

}  // namespace eng
