// A libFuzzer target that does nothing with its input, for ctest's
// fuzz_step_guard_trips (built there with clang, as the fuzz targets are).
// DDZ_PROBE steers how it ends, always with success: "none" ends it before
// its first input, as a target whose setup gives up; "short" stops it after
// three inputs, long before its time. The fuzz step must fail both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static char* args[256];
  static char stop[] = "-runs=3";
  const char* how = std::getenv("DDZ_PROBE");
  if (how != nullptr && std::strcmp(how, "none") == 0) std::exit(0);
  if (how != nullptr && std::strcmp(how, "short") == 0 && *argc < 255) {
    // libFuzzer reads its flags after this call: one more stops it early.
    std::memcpy(args, *argv, sizeof(char*) * static_cast<std::size_t>(*argc));
    args[(*argc)++] = stop;
    args[*argc] = nullptr;
    *argv = args;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
