// Typed text against the reference model. The first byte chooses the decimal separator ("p..."
// and other even bytes: '.', "c..." and other odd bytes: ','); the rest is the field's text.
// An accepted text must denote the value the reference computes, bit for bit; a rejected one
// must be rejected by the reference too, with the text quoted exactly as typed; the store of the
// change handling must keep the double the reference stores.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/calculator.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "tests/reference/reference_number_text.h"

namespace {

[[noreturn]] void Fail(std::string_view text, char separator, const char* what) {
    std::fprintf(stderr, "ParseNumber with '%c' on %zu bytes: %s\n", separator, text.size(), what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    decybel::DecimalSeparator = separator;

    const refmodel::ParsedNumber expected = refmodel::ParseNumber(text, separator);
    try {
        const long double value = decybel::ParseNumber(text);
        if (expected.outcome != refmodel::Outcome::Ok)
            Fail(text, separator, "accepted, the reference rejects it");
        if (std::memcmp(&value, &expected.value, 10) != 0)
            Fail(text, separator, "a value other than the reference's");
    } catch (const decybel::EConvertError& e) {
        if (expected.outcome == refmodel::Outcome::Ok)
            Fail(text, separator, "rejected, the reference accepts it");
        const std::string message =
            "'" + std::string(text) + "' is not a valid floating point value";
        if (e.Message() != message)
            Fail(text, separator, "the message does not quote the text as typed");
    }

    // The store, before any calculation mode is set (nothing may be recomputed).
    const refmodel::StoredNumber stored = refmodel::StoreNumber(text, separator);
    decybel::CalcMode = decybel::kModeNone;
    decybel::InputValue1 = 12345.0;
    refmodel::Outcome outcome = refmodel::Outcome::Ok;
    try {
        if (decybel::InputChanged(decybel::InputField::One, text)) {
            Fail(text, separator, "a result shown before the first activation");
        }
    } catch (const decybel::EConvertError&) {
        outcome = refmodel::Outcome::ConvertError;
    } catch (const decybel::EOverflow&) {
        outcome = refmodel::Outcome::Overflow;
    }
    if (outcome != stored.outcome)
        Fail(text, separator, "the store ends otherwise than the reference's");
    const double kept = outcome == refmodel::Outcome::Ok ? stored.value : 12345.0;
    if (std::memcmp(&decybel::InputValue1, &kept, sizeof kept) != 0)
        Fail(text, separator, "the stored value differs from the reference's");
    return 0;
}
