// How one call of a calculation or a conversion ended.
#pragma once

namespace refmodel {

enum class Outcome { Ok, Overflow, ZeroDivide, Invalid, ConvertError };

inline const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Ok: return "ok";
        case Outcome::Overflow: return "overflow";
        case Outcome::ZeroDivide: return "zero-divide";
        case Outcome::Invalid: return "invalid";
        case Outcome::ConvertError: return "convert-error";
    }
    return "?";
}

}  // namespace refmodel
