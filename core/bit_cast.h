// BitCast where the C++ library lacks it (the libc++ of Debian's emscripten): the compiler's
// own built-in, which GCC and Clang both have.
#pragma once

namespace decybel {

template <class To, class From>
constexpr To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

}  // namespace decybel
