/*
 * Draws pseudo-random inputs, runs each through the core and through a reference model, and
 * tallies how well the two agree. Compare picks one case function per routine; that function draws
 * the arguments, runs the core under RunCore, which turns exceptions into outcomes, and records
 * what was written. The level routines then go to Judge, which accepts a difference when
 * last-place slips in the reference explain it; parsing and formatting are judged on the spot and
 * must match outright. Results gather in a Tally, which can be merged with others and printed.
 * Parsing cases also set global state of the core, so they reset it each time.
 */
#include "tests/differential/comparison.h"

#include <cfenv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "core/calculator.h"
#include "core/errors.h"
#include "core/internal/fp_checks.h"
#include "core/levels.h"
#include "core/number_text.h"
#include "tests/differential/input_generators.h"
#include "tests/reference/reference_levels.h"
#include "tests/reference/reference_number_text.h"
#include "tests/support/extended_values.h"
#include "tests/support/same_bits.h"

namespace differential {
namespace {

using refmodel::Outcome;
using refmodel::Slips;

// What one call ended with and what it wrote (nothing where the value is std::nullopt).
struct Observation {
    Outcome outcome = Outcome::Ok;
    std::vector<std::optional<double>> written;
};

// Out-parameters start as this NaN, which no routine ever writes.
constexpr std::uint64_t kUnwrittenBits = 0x7ff8dec1be100001ULL;
// The pattern is copied bytewise because the exact bits, not merely being a NaN, are what Written
// looks for.
double Unwritten() {
    double x;
    std::memcpy(&x, &kUnwrittenBits, sizeof x);
    return x;
}
// Compares bits because a NaN never equals itself. A NaN with other bits counts as a written value
// and is compared like any number.
std::optional<double> Written(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    if (bits == kUnwrittenBits) return std::nullopt;
    return x;
}

using decybel::testing_support::SameBits;

// Runs a call of the core and names how it ended; `clean` tells whether an error left the
// floating-point status flags clear, as the next calculation needs them.
template <class Call>
Outcome RunCore(Call&& call, bool& clean) {
    // Flags left by earlier work, such as the reference's own arithmetic, would otherwise be
    // blamed on this call.
    decybel::detail::ClearStatusFlags();
    Outcome outcome = Outcome::Ok;
    try {
        call();
    } catch (const decybel::EOverflow&) {
        outcome = Outcome::Overflow;
    } catch (const decybel::EZeroDivide&) {
        outcome = Outcome::ZeroDivide;
    } catch (const decybel::EInvalidOp&) {
        outcome = Outcome::Invalid;
    } catch (const decybel::EConvertError&) {
        outcome = Outcome::ConvertError;
    }
    // Flags left by a successful call are not held against it; only after an error must they be
    // clear. An exception of a type not caught above passes on to the caller.
    clean = outcome == Outcome::Ok || !decybel::detail::AnyStatusFlag();
    return outcome;
}

bool Same(const Observation& a, const Observation& b) {
    if (a.outcome != b.outcome || a.written.size() != b.written.size()) return false;
    for (std::size_t i = 0; i < a.written.size(); ++i) {
        // A value that only one side wrote is a difference, even when the outcomes agree. This
        // also covers results that were partly written before an error.
        if (a.written[i].has_value() != b.written[i].has_value()) return false;
        if (a.written[i] && !SameBits(*a.written[i], *b.written[i])) return false;
    }
    return true;
}

// Seventeen significant digits identify a finite double uniquely, so a case can be repeated from
// its printed arguments.
std::string Number(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", x);
    return buffer;
}

std::string Describe(const Observation& o) {
    std::string s = refmodel::OutcomeName(o.outcome);
    for (const auto& w : o.written) s += " " + (w ? Number(*w) : std::string("-"));
    return s;
}

// Makes arbitrary input text readable in one line: bytes outside printable ASCII, and the
// backslash itself, become hex escapes, so a tab shows as \x09. At most 120 bytes are shown,
// followed by the full length when there are more.
std::string Quote(std::string_view text) {
    std::string s = "'";
    for (std::size_t i = 0; i < text.size() && i < 120; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            s += static_cast<char>(c);
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            s += esc;
        }
    }
    if (text.size() > 120) s += "...(" + std::to_string(text.size()) + " chars)";
    return s + "'";
}

// Maps doubles to integers so that neighbouring doubles get neighbouring keys, across zero too.
// Negative values have their sign bit set and count downwards from 0: -0.0 has the bits of the
// minimum and maps to 0, like +0.0, and the smallest negative subnormal maps to -1.
std::int64_t OrderedKey(double x) {
    std::int64_t k;
    std::memcpy(&k, &x, sizeof k);
    return k < 0 ? std::numeric_limits<std::int64_t>::min() - k : k;
}

// The largest distance in doubles between values both sides wrote; -1 when none compares.
std::int64_t WorstUlps(const Observation& a, const Observation& b) {
    std::int64_t worst = -1;
    for (std::size_t i = 0; i < a.written.size() && i < b.written.size(); ++i) {
        // Skips positions that either side left unwritten. If that is all of them, as when one
        // side failed before writing, the result stays -1.
        if (!a.written[i] || !b.written[i]) continue;
        const std::int64_t d = OrderedKey(*a.written[i]) - OrderedKey(*b.written[i]);
        worst = std::max(worst, d < 0 ? -d : d);
    }
    return worst;
}

// Only the first 12 lines are kept and later ones are dropped; the counters still cover every
// case.
void Note(Tally& t, std::string line) {
    if (t.examples.size() < 12) t.examples.push_back(std::move(line));
}

// Judges one case of the level arithmetic: exact, explained by last-place slips of the extended
// logarithm or exponential (every combination of -1, 0, +1 per call is tried), or a disagreement.
void Judge(Tally& t, const std::string& input, const Observation& core, bool clean,
           const std::function<Observation(Slips&)>& reference) {
    ++t.cases;
    // Counted apart from the verdict, so a case can be both exact and dirty.
    if (!clean) {
        ++t.dirty_flags;
        Note(t, input + ": an error left floating-point status flags set");
    }
    // Starts without slips. After the reference has run, the same object tells how many slip-prone
    // calls were made, which sets how many combinations are tried below.
    Slips none;
    const Observation exact = reference(none);
    // Indexed by the reference's outcome, not the core's, so the totals describe the inputs that
    // were drawn.
    ++t.outcomes[static_cast<int>(exact.outcome)];
    if (Same(core, exact)) {
        ++t.exact;
        return;
    }
    // The cap bounds the search at 3^6 = 729 runs of the reference. With no calls there is a
    // single combination, the one without slips, which is skipped below, so the case ends as a
    // disagreement.
    const std::size_t calls = std::min<std::size_t>(none.calls(), 6);
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < calls; ++i) combinations *= 3;
    for (std::size_t c = 0; c < combinations; ++c) {
        std::vector<int> per_call(calls);
        bool any = false;
        for (std::size_t i = 0, rest = c; i < calls; ++i, rest /= 3) {
            // Reads c as a number in base 3, one digit per call, with digits 0, 1, 2 meaning -1,
            // 0, +1. With two calls, c = 5 has the digits 2 and 1 and gives slips of +1 and 0.
            per_call[i] = static_cast<int>(rest % 3) - 1;
            any = any || per_call[i] != 0;
        }
        // All zeros would repeat the exact run that has already failed to match.
        if (!any) continue;
        Slips slips(per_call);
        // The whole observation must match under a single combination. Slips that explain only
        // some of the outputs are not enough, and the first combination that matches ends the
        // search.
        if (!Same(core, reference(slips))) continue;
        ++t.last_place;
        // A slip near a limit can turn a result into an error or the reverse; these are counted
        // within the last-place cases, not besides them.
        if (core.outcome != exact.outcome) ++t.outcome_slips;
        const std::int64_t ulps = WorstUlps(core, exact);
        // The first such case is always recorded, even when no values compare and ulps is -1,
        // which is then stored as 0. After that only a strictly larger distance replaces it.
        if (t.worst_case.empty() || ulps > t.worst_ulps) {
            t.worst_ulps = std::max<std::int64_t>(ulps, 0);
            t.worst_case = input + " core: " + Describe(core) + " reference: " + Describe(exact);
        }
        return;
    }
    ++t.disagreements;
    Note(t, input + " core: " + Describe(core) + " reference: " + Describe(exact));
}

std::string Args(std::initializer_list<double> args) {
    std::string s = "(";
    for (double a : args) s += (s.size() > 1 ? ", " : "") + Number(a);
    return s + ")";
}

// The pattern of the level cases: v starts as the unwritten marker and is assigned only if the
// core returns, so after an exception Written reports nothing. The lambda recomputes the reference
// from the same argument for each set of slips that Judge tries.
void CaseLg(Generator& g, Tally& t) {
    const double x = g.LgArgument();
    double v = Unwritten();
    bool clean;
    const Outcome o = RunCore([&] { v = decybel::Lg(x); }, clean);
    Judge(t, "Lg" + Args({x}), {o, {Written(v)}}, clean, [&](Slips& s) {
        const auto r = refmodel::Lg(x, s);
        return Observation{r.outcome, {r.value}};
    });
}

void CasePow10(Generator& g, Tally& t) {
    const double x = g.Pow10Argument();
    double v = Unwritten();
    bool clean;
    const Outcome o = RunCore([&] { v = decybel::Pow10(x); }, clean);
    Judge(t, "Pow10" + Args({x}), {o, {Written(v)}}, clean, [&](Slips& s) {
        const auto r = refmodel::Pow10(x, s);
        return Observation{r.outcome, {r.value}};
    });
}

// Four levels: independent, clustered round one level (sums near the edges), or with zeros.
std::array<double, 4> FourLevels(Generator& g) {
    std::array<double, 4> l{};
    const unsigned shape = g.Below(3);
    // Drawn for every shape, including shape 0, which does not read it. Moving this draw would
    // shift the values that later draws take from the generator, and so change the cases of a
    // given seed.
    const double base = g.Level();
    for (std::size_t i = 0; i < 4; ++i) {
        if (shape == 0)
            l[i] = g.Level();
        else if (shape == 1)
            l[i] = i == 0 ? base : g.LevelNear(base);
        else
            l[i] = g.OneIn(2) ? (g.OneIn(4) ? -0.0 : 0.0) : g.LevelNear(base);
    }
    return l;
}

void CaseSum(Generator& g, Tally& t) {
    const auto l = FourLevels(g);
    // All five outputs start as the marker, so if the core throws midway, the ones it had already
    // written are still compared with the reference.
    double r = Unwritten(), s1 = r, s2 = r, s3 = r, s4 = r;
    bool clean;
    const Outcome o =
        RunCore([&] { decybel::SumLevels(l[0], l[1], l[2], l[3], r, s1, s2, s3, s4); }, clean);
    // The outputs are listed in the order in which the lambda lists the reference's: the sum, then
    // the four shares. Same compares by position, so both lists must change together.
    Judge(t, "SumLevels" + Args({l[0], l[1], l[2], l[3]}),
          {o, {Written(r), Written(s1), Written(s2), Written(s3), Written(s4)}}, clean,
          [&](Slips& s) {
              const auto x = refmodel::SumLevels(l[0], l[1], l[2], l[3], s);
              return Observation{x.outcome,
                                 {x.result, x.shares[0], x.shares[1], x.shares[2], x.shares[3]}};
          });
}

void CaseAverage(Generator& g, Tally& t) {
    const auto l = FourLevels(g);
    double r = Unwritten();
    bool clean;
    const Outcome o = RunCore([&] { decybel::AverageLevels(l[0], l[1], l[2], l[3], r); }, clean);
    Judge(t, "AverageLevels" + Args({l[0], l[1], l[2], l[3]}), {o, {Written(r)}}, clean,
          [&](Slips& s) {
              const auto x = refmodel::AverageLevels(l[0], l[1], l[2], l[3], s);
              return Observation{x.outcome, {x.value}};
          });
}

void CaseEmission(Generator& g, Tally& t) {
    const double immission = g.Level();
    double background;
    // Values 2, 3 and 4 fall to the default, so three of the five choices place the background
    // close to the immission level, one draws it independently and one makes it a zero of either
    // sign.
    switch (g.Below(5)) {
        case 0: background = g.Level(); break;
        case 1: background = g.OneIn(2) ? 0.0 : -0.0; break;
        default: background = g.LevelNear(immission); break;
    }
    double v = Unwritten();
    bool clean;
    const Outcome o = RunCore([&] { v = decybel::EmissionLevel(immission, background); }, clean);
    Judge(t, "EmissionLevel" + Args({immission, background}), {o, {Written(v)}}, clean,
          [&](Slips& s) {
              const auto r = refmodel::EmissionLevel(immission, background, s);
              return Observation{r.outcome, {r.value}};
          });
}

void CasePropagated(Generator& g, Tally& t) {
    // The alternative branch covers a far wider range than ordinary levels: at most 999 * 2^999,
    // which still lies below the overflow limit of a double near 2^1024.
    const double level = g.OneIn(8) ? std::ldexp(static_cast<double>(g.Bits() % 1000),
                                                 static_cast<int>(g.Below(1000)))
                                    : g.Level();
    const double d1 = g.Distance();
    const double k = g.Coefficient();
    // Sometimes places the second distance within a few last places of the first. Below(9) = 6
    // gives the factor 1 + 2 * 2^-52, and 4 gives exactly d1.
    const double d2 =
        g.OneIn(6) ? d1 * (1 + (static_cast<double>(g.Below(9)) - 4) * 0x1p-52) : g.Distance();
    double v = Unwritten();
    bool clean;
    const Outcome o = RunCore([&] { v = decybel::PropagatedLevel(level, d1, k, d2); }, clean);
    Judge(t, "PropagatedLevel" + Args({level, d1, k, d2}), {o, {Written(v)}}, clean, [&](Slips& s) {
        const auto r = refmodel::PropagatedLevel(level, d1, k, d2, s);
        return Observation{r.outcome, {r.value}};
    });
}

// Tests two core paths on one text, the parser and the storing of a changed input, each against
// its own reference function, but counts them as a single case. Judge is not involved, so no
// last-place slip is tolerated.
void CaseParse(Generator& g, Tally& t, char separator) {
    const std::string text = g.NumberText(separator);
    ++t.cases;
    // A global that the core reads, so it must be set before both calls below; the reference takes
    // the separator as an argument instead.
    decybel::DecimalSeparator = separator;
    long double value = 0;
    bool clean;
    const Outcome parsed = RunCore(
        [&] { value = decybel::testing_support::LongDoubleOf(decybel::ParseNumber(text)); }, clean);
    const refmodel::ParsedNumber expected = refmodel::ParseNumber(text, separator);
    ++t.outcomes[static_cast<int>(expected.outcome)];

    // The store of the change handling, before any calculation mode is set.
    decybel::CalcMode = decybel::kModeNone;
    // The previous case may have stored a value here. Resetting it lets Written tell a store by
    // this call from an old one.
    decybel::InputValue1 = Unwritten();
    std::optional<decybel::ShownTexts> shown;
    bool store_clean;
    const Outcome stored = RunCore(
        [&] { shown = decybel::InputChanged(decybel::InputField::One, text); }, store_clean);
    const refmodel::StoredNumber expected_store = refmodel::StoreNumber(text, separator);
    const std::optional<double> kept = Written(decybel::InputValue1);

    std::string problem;
    // Only the first problem found is reported, from the parsed outcome and value to the stored
    // ones, so a parser fault hides a store fault for the same text.
    if (parsed != expected.outcome) {
        problem = std::string("ParseNumber ") + refmodel::OutcomeName(parsed) + ", reference " +
                  refmodel::OutcomeName(expected.outcome);
    } else if (parsed == Outcome::Ok && !SameBits(value, expected.value)) {
        char buffer[160];
        // 21 significant digits tell apart any two values with a 64-bit significand, and the
        // hexadecimal form shows the exact bits.
        std::snprintf(buffer, sizeof buffer, "ParseNumber %.21Lg (%La), reference %.21Lg (%La)",
                      value, value, expected.value, expected.value);
        problem = buffer;
    } else if (stored != expected_store.outcome) {
        problem = std::string("store ") + refmodel::OutcomeName(stored) + ", reference " +
                  refmodel::OutcomeName(expected_store.outcome);
    } else if (stored == Outcome::Ok ? !kept || !SameBits(*kept, expected_store.value)
                                     : kept.has_value()) {
        problem = "stored " + (kept ? Number(*kept) : std::string("nothing")) + ", reference " +
                  (stored == Outcome::Ok ? Number(expected_store.value) : std::string("nothing"));
    } else if (shown) {
        problem = "a result was shown before the first activation";
    }
    if (!clean || !store_clean) {
        ++t.dirty_flags;
        Note(t, Quote(text) + ": an error left floating-point status flags set");
    }
    if (problem.empty()) {
        ++t.exact;
    } else {
        ++t.disagreements;
        Note(t, Quote(text) + " with '" + separator + "': " + problem);
    }
}

// Formats each drawn value in four width and decimals settings and counts each as a case of its
// own.
void CaseFormat(Generator& g, Tally& t) {
    const double value = g.DisplayValue();
    for (const auto& [width, decimals] : {std::pair{5, 1}, {3, 0}, {5, 0}, {3, 1}}) {
        ++t.cases;
        const std::string core = decybel::FormatFixed(value, width, decimals);
        const std::string expected = refmodel::FormatFixed(value, width, decimals);
        // The reference returns only a string here, so each case is entered under index 0, which
        // Summary prints as ok.
        ++t.outcomes[0];
        if (core == expected) {
            ++t.exact;
            continue;
        }
        ++t.disagreements;
        std::string line = "FormatFixed(" + Number(value) + ", " + std::to_string(width) + ", " +
                           std::to_string(decimals) + ") core: " + Quote(core) +
                           " reference: " + Quote(expected);
        // Tries the reference's other digit mode only to explain the difference in the message.
        // The case remains a disagreement either way.
        if (core == refmodel::FormatFixed(value, width, decimals, refmodel::ExponentDigits::Exact))
            line += " (the core reads the exponent form's third digit from the exact expansion)";
        Note(t, line);
    }
}

}  // namespace

const char* RoutineName(Routine routine) {
    switch (routine) {
        case Routine::Lg: return "Lg";
        case Routine::Pow10: return "Pow10";
        case Routine::SumLevels: return "SumLevels";
        case Routine::AverageLevels: return "AverageLevels";
        case Routine::EmissionLevel: return "EmissionLevel";
        case Routine::PropagatedLevel: return "PropagatedLevel";
        case Routine::ParseNumberPoint: return "ParseNumber '.'";
        case Routine::ParseNumberComma: return "ParseNumber ','";
        case Routine::FormatFixed: return "FormatFixed";
    }
    // Reached only by a value outside the enumerators. With no default label above, compilers that
    // check enum switches can point out a routine that was added without a name.
    return "?";
}

// Kept by hand: a new routine needs an entry here, a name in RoutineName and a case in Compare.
std::vector<Routine> AllRoutines() {
    return {Routine::Lg,
            Routine::Pow10,
            Routine::SumLevels,
            Routine::AverageLevels,
            Routine::EmissionLevel,
            Routine::PropagatedLevel,
            Routine::ParseNumberPoint,
            Routine::ParseNumberComma,
            Routine::FormatFixed};
}

void Tally::Merge(const Tally& o) {
    cases += o.cases;
    exact += o.exact;
    last_place += o.last_place;
    outcome_slips += o.outcome_slips;
    disagreements += o.disagreements;
    dirty_flags += o.dirty_flags;
    for (int i = 0; i < 5; ++i) outcomes[i] += o.outcomes[i];
    // An empty worst_case means that the other tally saw no last-place case, so its distance
    // carries no information. On a tie the present case stays.
    if (!o.worst_case.empty() && (worst_case.empty() || o.worst_ulps > worst_ulps)) {
        worst_ulps = o.worst_ulps;
        worst_case = o.worst_case;
    }
    // Goes through Note, so the limit of 12 holds for the merged tally too, and earlier merges
    // take the places first.
    for (const auto& e : o.examples) Note(*this, e);
}

std::string Tally::Summary(const char* name) const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "%-16s cases %10" PRId64 "  exact %10" PRId64 "  last-place %7" PRId64
                  " (error changed %" PRId64 ")  disagreements %" PRId64 "  dirty flags %" PRId64,
                  name, cases, exact, last_place, outcome_slips, disagreements, dirty_flags);
    std::string s = buffer;
    std::snprintf(buffer, sizeof buffer,
                  "\n    reference outcomes: ok %" PRId64 ", overflow %" PRId64
                  ", zero-divide %" PRId64 ", invalid %" PRId64 ", convert-error %" PRId64,
                  outcomes[0], outcomes[1], outcomes[2], outcomes[3], outcomes[4]);
    s += buffer;
    // The free-length texts are appended as strings rather than through the fixed buffer, where
    // snprintf would cut them off.
    if (!worst_case.empty())
        s += "\n    worst last-place case (" + std::to_string(worst_ulps) + " ulp): " + worst_case;
    for (const auto& e : examples) s += "\n    " + e;
    return s;
}

Tally Compare(Routine routine, std::uint64_t seed, std::int64_t cases) {
    // The routine's number is added so that routines run with the same seed draw different inputs.
    // The multiplication, which wraps modulo 2^64, spreads the seeds apart; without it seed 1 with
    // routine 1 would equal seed 2 with routine 0.
    Generator g(seed * std::uint64_t{0x9E3779B97F4A7C15} + static_cast<std::uint64_t>(routine));
    Tally t;
    // FormatFixed counts four width/decimals cases per value.
    const std::int64_t rounds = routine == Routine::FormatFixed ? (cases + 3) / 4 : cases;
    for (std::int64_t i = 0; i < rounds; ++i) {
        switch (routine) {
            case Routine::Lg: CaseLg(g, t); break;
            case Routine::Pow10: CasePow10(g, t); break;
            case Routine::SumLevels: CaseSum(g, t); break;
            case Routine::AverageLevels: CaseAverage(g, t); break;
            case Routine::EmissionLevel: CaseEmission(g, t); break;
            case Routine::PropagatedLevel: CasePropagated(g, t); break;
            case Routine::ParseNumberPoint: CaseParse(g, t, '.'); break;
            case Routine::ParseNumberComma: CaseParse(g, t, ','); break;
            case Routine::FormatFixed: CaseFormat(g, t); break;
        }
    }
    return t;
}

}  // namespace differential
