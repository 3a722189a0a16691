#include "engine/prefs/StoreFlush.h"

#include <emscripten.h>

namespace eng {

// The page's script (tavrinFlushStore in the web shell) copies the data folder to IndexedDB; a
// flush asked for while one is on its way runs again once that one is done, so none is lost.
bool StoreFlush::Committed(bool ok) {
    if (ok) {
        EM_ASM({
            if (Module.tavrinFlushStore) Module.tavrinFlushStore();
        });
    }
    return ok;
}

}  // namespace eng
