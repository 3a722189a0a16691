/*
 * Does no copying of its own: the caller's result comes straight back.
 */
#include "engine/prefs/StoreFlush.h"

namespace eng {

bool StoreFlush::Committed(bool ok) {
    return ok;
}

}  // namespace eng
