// Linked into the sanitizer builds' test programs and game only. SDL loads the GL driver at run
// time and unloads it at exit, after which LeakSanitizer can no longer tell whose memory the
// driver kept: its allocations show as leaks from an unknown module that no suppression can
// name. Loading the driver libraries once more, never to be unloaded, keeps them known (and their
// globals reachable) until the leak check has run.
#include <dlfcn.h>
#include <glob.h>

#include <initializer_list>

namespace {

__attribute__((constructor)) void PinGlDriver() {
    for (const char* library : {"libEGL.so.1", "libGLESv2.so.2", "libEGL_mesa.so.0", "libglapi.so.0"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    glob_t found{};
    if (glob("/usr/lib/*/dri/*swrast_dri.so", 0, nullptr, &found) == 0) {
        for (size_t i = 0; i < found.gl_pathc; ++i) dlopen(found.gl_pathv[i], RTLD_NOW | RTLD_NODELETE);
    }
    globfree(&found);
}

}  // namespace
