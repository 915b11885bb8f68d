#pragma once
// One fuzz target per reader of outside input. Each target file is built
// twice: into the test program test_fuzz, which replays the committed
// corpus through every target (so a crash once found stays fixed), and,
// with TESSIRO_LIBFUZZER, alone into a libFuzzer binary (`make fuzz`).
//
//   TESSIRO_FUZZ_TARGET(Chart) { ... read data[0..size) ...; return 0; }

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

inline std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}

inline bool Register(const char* name, Target target) {
    Targets()[name] = target;
    return true;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz

#ifdef TESSIRO_LIBFUZZER
#include "engine/core/Log.h"
// The readers log every refused input; a fuzz run would spend its time
// printing them.
#define TESSIRO_FUZZ_ENTRY(Name)                                                          \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                 \
        engine::Log::SetEnabled(false);                                                   \
        return 0;                                                                         \
    }                                                                                     \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        return TessiroFuzz##Name(data, size);                                            \
    }
#else
#define TESSIRO_FUZZ_ENTRY(Name)
#endif

#define TESSIRO_FUZZ_TARGET(Name)                                                              \
    static int TessiroFuzz##Name(const std::uint8_t* data, std::size_t size);                 \
    [[maybe_unused]] static const bool tessiroFuzzRegistered##Name =                           \
        ::fuzz::Register(#Name, TessiroFuzz##Name);                                           \
    TESSIRO_FUZZ_ENTRY(Name)                                                                   \
    static int TessiroFuzz##Name(const std::uint8_t* data, std::size_t size)
