#include "platform/sdl/sound_library.h"

#include <dlfcn.h>

namespace platform::sdl {
namespace {

// alsa-lib's error handler and the call that sets it (asoundlib.h), reached
// by name: the library is SDL's, loaded with it or by it when it looks for
// a sound card, and the same copy serves both.
using ReportHandler = void (*)(const char* file, int line, const char* function, int error,
                               const char* format, ...);
using SetReportHandler = int (*)(ReportHandler);
constexpr const char* SoundLibrary = "libasound.so.2";
constexpr const char* SetReportHandlerName = "snd_lib_error_set_handler";

extern "C" void IgnoreReport(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceSoundLibraryReports() {
    // Kept loaded to the end of the run, so the handler stays in place.
    void* library = dlopen(SoundLibrary, RTLD_NOW);
    if (library == nullptr) return;
    const auto setHandler =
        reinterpret_cast<SetReportHandler>(dlsym(library, SetReportHandlerName));
    if (setHandler != nullptr) setHandler(IgnoreReport);
}

}  // namespace platform::sdl
