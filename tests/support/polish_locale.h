// A GUI toolkit sets the process's locale from the environment, and with it the C library's
// decimal point, a comma under pl_PL. Sets that locale for one test and puts "C" back however
// the test ends. A C library that takes the name without the locale's data (musl under
// WebAssembly keeps the point) counts as missing it.
#pragma once

#include <clocale>

namespace decybel::testing_support {

struct PolishLocale {
#if defined(_WIN32)
    static constexpr const char* kName = "Polish_Poland";
#else
    static constexpr const char* kName = "pl_PL.UTF-8";
#endif
    PolishLocale()
        : active(std::setlocale(LC_ALL, kName) != nullptr &&
                 std::localeconv()->decimal_point[0] == ',') {}
    ~PolishLocale() { std::setlocale(LC_ALL, "C"); }
    PolishLocale(const PolishLocale&) = delete;
    PolishLocale& operator=(const PolishLocale&) = delete;
    bool active;
};

}  // namespace decybel::testing_support
