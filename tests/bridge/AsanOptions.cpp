// The JVM keeps allocations alive until the process ends by design; under AddressSanitizer they
// would fail every run of this executable as leaks. Only this test executable starts a JVM.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
