// Any bytes as a run recording: it is read or refused with one line, never a crash; what it reads
// writes back to a file that reads the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/RunRecording.h"

using namespace hoopfall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto recording = RunRecording::Decode(bytes, error);
    if (!recording) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    std::string again;
    const auto back = RunRecording::Decode(recording->Encode(), again);
    if (!back || back->frames != recording->frames || back->launch != recording->launch ||
        back->endState != recording->endState)
        std::abort();
    return 0;
}
