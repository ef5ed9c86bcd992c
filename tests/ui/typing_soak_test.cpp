// The real window under a long run of random typing: edits, pastes, Enter and Tab, and the four
// mode commands, with the error box recorded. After every event the stored inputs are those that
// the accepted texts denote, the result field shows a fresh calculation of them (or, after a
// failing one, its previous text), no field outside the inputs recomputes unless the calculation
// says so, and every rejected text is reported with the text as it stands in the field. Every
// expected number and text comes from the reference model, which shares no code with the
// calculator. The heap may not grow with the events beyond a small bound.
// DECYBEL_SOAK_EVENTS (default 100000) and DECYBEL_SOAK_SEED choose the run.
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "core/calculator.h"
#include "core/number_text.h"
#include "form/error_text.h"
#include "form/field_input.h"
#include "tests/reference/binary_formats.h"
#include "tests/reference/reference_levels.h"
#include "tests/reference/reference_number_text.h"
#include "tests/support/expect_failure.h"
#include "tests/support/same_bits.h"
#include "tests/ui/form_fixture.h"
#include "ui/application_title.h"
#include "ui/error_box.h"

namespace decybel {
namespace {

long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

// Bytes the program holds on the heap now: unlike the resident size, it does not keep what was
// freed.
long HeapKiB() { return static_cast<long>(mallinfo2().uordblks / 1024); }

long EnvOr(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value ? std::atol(value) : fallback;
}

using testing_support::SameBits;

QString BoxText(const std::string& message) {
    const std::string text = ErrorBoxText(message);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ConvertMessage(const QString& text) {
    return BoxText(testing_support::NotANumber(text.toStdString()));
}

// What a calculation of the stored inputs shows: the texts of fields 5 to 9 (empty where the
// mode writes nothing), or the failure's box text. Computed by the reference model, which shares
// no code with the calculator.
struct Expected {
    std::optional<QString> failure;
    std::array<QString, 5> texts;
};

QString FailureText(refmodel::Outcome outcome) {
    switch (outcome) {
        case refmodel::Outcome::Overflow: return BoxText("Floating point overflow");
        case refmodel::Outcome::ZeroDivide: return BoxText("Floating point division by zero");
        case refmodel::Outcome::Invalid: return BoxText("Invalid floating point operation");
        default: return QStringLiteral("unexpected outcome");
    }
}

QString Shown(double value, int width, int decimals) {
    return QString::fromStdString(refmodel::FormatFixed(value, width, decimals));
}

// A fraction of the total energy as the share field shows it: times 100 in extended, stored as
// a double.
double Percent(double fraction) {
    using refmodel::Format;
    const refmodel::Fp product = refmodel::Mul(refmodel::ExtendedOf(fraction),
                                               refmodel::ExtendedOf(100.0), Format::Extended);
    return refmodel::Convert(product, Format::Double).ToDouble();
}

Expected Calculate(int mode, const std::array<double, 4>& in) {
    refmodel::Slips exact;
    Expected e;
    refmodel::ScalarResult result;
    if (mode == kModeSuma) {
        const refmodel::SumResult sum = refmodel::SumLevels(in[0], in[1], in[2], in[3], exact);
        result = {sum.outcome, sum.result};
        if (sum.outcome == refmodel::Outcome::Ok) {
            for (std::size_t i = 0; i < 4; ++i)
                e.texts[1 + i] = Shown(Percent(*sum.shares[i]), 3, 0);
        }
    } else if (mode == kModeSrednia) {
        result = refmodel::AverageLevels(in[0], in[1], in[2], in[3], exact);
    } else if (mode == kModeEmisja) {
        result = refmodel::EmissionLevel(in[0], in[1], exact);
    } else {
        result = refmodel::PropagatedLevel(in[0], in[1], in[2], in[3], exact);
    }
    if (result.outcome != refmodel::Outcome::Ok) {
        e.failure = FailureText(result.outcome);
        e.texts = {};
    } else {
        e.texts[0] = Shown(*result.value, 5, 1);
    }
    return e;
}

// The text the box puts before the user: that of its visible label, or of its visible text view.
QString VisibleText(const QDialog& box) {
    for (const QLabel* label : box.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) return label->text();
    for (const QTextEdit* view : box.findChildren<QTextEdit*>())
        if (view->isVisible()) return view->toPlainText();
    return {};
}

class TypingSoak : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Show();
        separator_ = DecimalSeparator;
    }

    std::array<QString, 9> Texts() const {
        std::array<QString, 9> t;
        for (int n = 1; n <= 9; ++n) t[static_cast<std::size_t>(n - 1)] = Edit(n)->text();
        return t;
    }

    // Qt keeps the undo history of every edit of a field by design, so that the heap grows with
    // the events whatever the program does. Setting a field's text forgets it; with the signals
    // blocked and the text put back, the window sees nothing of this.
    void ForgetUndoHistory() {
        for (int n = 1; n <= 4; ++n) {
            const QSignalBlocker quiet(Edit(n));
            const QString text = Edit(n)->text();
            Edit(n)->clear();
            Edit(n)->setText(text);
        }
    }

    // Pastes as the user does: the clipboard's text replaces the selection at the caret.
    void Paste(QLineEdit* edit, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    // Every change of an input field's text, in order, as the window's handlers receive them.
    void RecordChanges() {
        for (int n = 1; n <= 4; ++n)
            QObject::connect(Edit(n), &QLineEdit::textChanged, form.get(),
                             [this, n](const QString& text) {
                                 changes.push_back({n, text});
                             });
    }

    char separator_ = '.';
    std::vector<std::pair<int, QString>> changes;
};

const char* const kPastes[] = {
    "60",       "0",
    "-10",      "3083",
    "-4000",    "1e400",
    "1e-400",   "1e5000",
    "61.5",     "61,5",
    " 7 ",      "",
    "%s%n%x",   "1,000.5",
    "0x10",     "-",
    ".",        "1e",
    "20",       "0,25",
    "99.96",    "1e300",
    "-1e300",   "zażółć",
    "\u200f12", "\u0661\u0662",
    "12\t",     "1e-300",
    "3080",
};
// The fields' undo history is forgotten this often; the heap may grow by at most this much
// between the first tenth of the run and its end.
constexpr long kEventsPerUndoHistory = 1000;
constexpr long kEventsPerEventLoop = 50;
constexpr long kHeapGrowthBoundKiB = 256;

const char kKeys[] = "0123456789012345678901234567890123456789.,-+eE x";

TEST_F(TypingSoak, RandomTypingKeepsTheWindowConsistent) {
    const long events = EnvOr("DECYBEL_SOAK_EVENTS", 100000);
    std::mt19937_64 rng(static_cast<std::uint64_t>(EnvOr("DECYBEL_SOAK_SEED", 6)));
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    QAction* const modes[] = {Item("SUMA"), Item("SREDNIA"), Item("EMISJA"), Item("PROPAGACJA")};

    std::array<double, 4> stored{};  // what the accepted texts denote
    int mode = CalcMode;
    long failures_seen = 0, rejected_seen = 0;
    const long memory_start = ResidentKiB(), heap_start = HeapKiB();
    long memory_warm = memory_start, heap_warm = heap_start;
    QElapsedTimer clock;
    clock.start();

    RecordChanges();
    for (long event = 0; event < events; ++event) {
        if (event == events / 10) {
            memory_warm = ResidentKiB();
            heap_warm = HeapKiB();
        }
        if (event % kEventsPerUndoHistory == 0) ForgetUndoHistory();
        // The events that Qt posts to itself (a shown or hidden control's, say) wait for the
        // window's event loop, which the soak runs now and then, as a user's pauses would.
        if (event % kEventsPerEventLoop == 0) QCoreApplication::processEvents();
        const std::array<QString, 9> before = Texts();
        errors.clear();
        changes.clear();
        std::vector<int> visible;
        for (int n = 1; n <= 4; ++n)
            if (Edit(n)->isVisible()) visible.push_back(n);
        QLineEdit* const edit = Edit(visible[below(visible.size())]);
        int new_mode = 0;

        const std::size_t kind = below(100);
        if (kind < 45) {
            // A keystroke somewhere in the field; a long text is started afresh.
            edit->setFocus(Qt::OtherFocusReason);
            if (edit->text().size() > 24)
                edit->selectAll();
            else
                edit->setCursorPosition(
                    static_cast<int>(below(static_cast<std::size_t>(edit->text().size()) + 1)));
            QTest::keyClicks(edit, QString(QChar(kKeys[below(sizeof kKeys - 1)])));
        } else if (kind < 60) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->setCursorPosition(
                static_cast<int>(below(static_cast<std::size_t>(edit->text().size()) + 1)));
            QTest::keyClick(edit, below(2) ? Qt::Key_Backspace : Qt::Key_Delete);
        } else if (kind < 72) {
            edit->setFocus(Qt::OtherFocusReason);
            if (below(2)) edit->selectAll();
            Paste(edit, QString::fromUtf8(kPastes[below(std::size(kPastes))]));
        } else if (kind < 82) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, QString(QChar(kKeys[below(20)])));
        } else if (kind < 95) {
            QWidget* target =
                QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
            static const std::pair<Qt::Key, Qt::KeyboardModifiers> kMoves[] = {
                {Qt::Key_Return, Qt::NoModifier},     {Qt::Key_Return, Qt::ShiftModifier},
                {Qt::Key_Enter, Qt::KeypadModifier},  {Qt::Key_Tab, Qt::NoModifier},
                {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return, Qt::ControlModifier}};
            const auto& [key, modifiers] = kMoves[below(std::size(kMoves))];
            QTest::keyClick(target, key, modifiers);
        } else {
            new_mode = static_cast<int>(below(4)) + 1;
            modes[new_mode - 1]->trigger();
        }

        // What the event should have done, from the changes the input fields announced.
        const std::array<QString, 9> after = Texts();
        std::vector<QString> expected_errors;
        bool recalculated = false;
        if (new_mode != 0) mode = new_mode;
        for (const auto& [n, text] : changes) {
            const QByteArray bytes = text.toUtf8();
            const refmodel::StoredNumber s = refmodel::StoreNumber(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                separator_);
            if (s.outcome == refmodel::Outcome::ConvertError) {
                expected_errors.push_back(ConvertMessage(text));
                ++rejected_seen;
            } else if (s.outcome == refmodel::Outcome::Overflow) {
                expected_errors.push_back(BoxText("Floating point overflow"));
            } else {
                stored[static_cast<std::size_t>(n - 1)] = s.value;
                recalculated = true;
                // A change in the middle of a mode command recomputes in the new mode too.
                const Expected e = Calculate(mode, stored);
                if (e.failure) expected_errors.push_back(*e.failure);
            }
        }
        if (new_mode != 0) {
            recalculated = true;
            const Expected e = Calculate(mode, stored);
            if (e.failure) expected_errors.push_back(*e.failure);
        }

        const std::string where = "event " + std::to_string(event) + " (kind " +
                                  std::to_string(kind) + ", mode " + std::to_string(mode) + ")";
        ASSERT_EQ(CalcMode, mode) << where;
        const double in[4] = {InputValue1, InputValue2, InputValue3, InputValue4};
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(SameBits(in[i], stored[static_cast<std::size_t>(i)]))
                << where << ": input " << i + 1 << " holds " << in[i] << ", expected "
                << stored[static_cast<std::size_t>(i)];
        ASSERT_EQ(errors.size(), expected_errors.size()) << where;
        for (std::size_t i = 0; i < errors.size(); ++i)
            ASSERT_EQ(errors[i].text, expected_errors[i]) << where;
        failures_seen += static_cast<long>(errors.size());

        const Expected now = Calculate(mode, stored);
        for (int n = 5; n <= 9; ++n) {
            const std::size_t k = static_cast<std::size_t>(n - 1);
            const QString& shown = now.texts[static_cast<std::size_t>(n - 5)];
            const bool written = recalculated && !now.failure && !shown.isEmpty();
            ASSERT_EQ(after[k], written ? shown : before[k])
                << where << ": field " << n << " shows '" << after[k].toStdString() << "'";
        }
    }

    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const long memory_end = ResidentKiB(), heap_end = HeapKiB();
    // With the undo history held to a few events, nothing of the calculation or the window may
    // pile up; the bound leaves room for the allocator's own bookkeeping.
    EXPECT_LT(heap_end - heap_warm, kHeapGrowthBoundKiB)
        << "heap in use: " << heap_warm << " KiB after " << events / 10 << " events, " << heap_end
        << " KiB at end";
    std::printf(
        "typing soak: %ld events in %.2f s (%.0f events/s); %ld error boxes, %ld rejected "
        "texts; resident %ld / %ld / %ld KiB and heap in use %ld / %ld / %ld KiB at start, "
        "after %ld events and at end\n",
        events, seconds, static_cast<double>(events) / seconds, failures_seen, rejected_seen,
        memory_start, memory_warm, memory_end, heap_start, heap_warm, heap_end, events / 10);
    RecordProperty("events_per_second", static_cast<int>(static_cast<double>(events) / seconds));
    RecordProperty("resident_kib_start", static_cast<int>(memory_start));
    RecordProperty("resident_kib_end", static_cast<int>(memory_end));
}

TEST_F(TypingSoak, HostileTextsAreReportedAsTyped) {
    const QString hostile[] = {
        QStringLiteral("%s%n%x"),
        QString::fromUtf8("12\0"
                          "34",
                          5),
        QString::fromUtf8("zażółć gęślą jaźń"),
        QString::fromUtf8("Ж١٢٣中文"),
        QString::fromUtf8("\u200f61.5\u200e"),
        QString::fromUtf8("\u202e0.5"),
        QStringLiteral("<b>1</b>"),
        QStringLiteral("1e5000"),
    };
    for (const QString& text : hostile) {
        errors.clear();
        Edit(1)->setFocus(Qt::OtherFocusReason);
        Edit(1)->selectAll();
        Paste(Edit(1), text);
        EXPECT_EQ(Edit(1)->text(), text) << text.toStdString();
        ASSERT_EQ(errors.size(), 1u) << text.toStdString();
        EXPECT_EQ(errors[0].text, ConvertMessage(text)) << text.toStdString();
        EXPECT_EQ(InputValue1, 0.0);
    }
}

TEST_F(TypingSoak, AFullFieldOfDigitsIsReportedInTheRealBox) {
    // A field takes kLongestFieldText characters; 10^32768 is beyond the extended range: the text
    // is no number, and the real box shows all of it.
    const QString pasted(static_cast<qsizetype>(kLongestFieldText), QChar('7'));
    const QString& digits = pasted;
    QElapsedTimer clock;
    qint64 shown_after = -1;
    QString shown_title, visible_text;
    qint64 presented_after = -1;
    form->SetErrorPresenter([&](const QString& title, const QString& text) {
        presented_after = clock.nsecsElapsed();
        // Close the box as soon as it is up, noting when that was.
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (box->isVisible() && shown_after < 0) {
                    shown_after = clock.nsecsElapsed();
                    shown_title = box->windowTitle();
                    visible_text = VisibleText(*box);
                    box->done(QDialog::Accepted);
                }
            }
        });
        poll.start();
        ShowErrorBox(form.get(), title, text);
    });
    Edit(2)->setFocus(Qt::OtherFocusReason);
    Edit(2)->selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    clock.start();
    QTest::keyClick(Edit(2), Qt::Key_V, Qt::ControlModifier);
    const qint64 handled_after = clock.nsecsElapsed();

    ASSERT_GE(shown_after, 0) << "the box never showed";
    EXPECT_EQ(shown_title, ApplicationTitle());
    // Not a page of digits on failure: the length shown and where it first differs, if it does.
    const QString isolated =
        QString::fromStdString(IsolateQuotedText(ConvertMessage(digits).toStdString()));
    EXPECT_EQ(visible_text.size(), isolated.size());
    const auto differs =
        std::mismatch(visible_text.begin(), visible_text.end(), isolated.begin(), isolated.end());
    EXPECT_EQ(differs.first - visible_text.begin(), visible_text.size());
    EXPECT_EQ(Edit(2)->text().size(), digits.size());
    EXPECT_EQ(InputValue2, 0.0);
    std::printf(
        "a full field of digits: keystroke to error raised %.1f ms, to box shown %.1f ms, to box "
        "closed and handler done %.1f ms\n",
        static_cast<double>(presented_after) / 1e6, static_cast<double>(shown_after) / 1e6,
        static_cast<double>(handled_after) / 1e6);

    // A megabyte that is a number is taken as one.
    errors.clear();
    form->SetErrorPresenter([this](const QString& title, const QString& text) {
        errors.push_back({title, text});
    });
    Edit(2)->selectAll();
    Paste(Edit(2), QStringLiteral("0.") + QString(32'740, QChar('0')) + QStringLiteral("6e32742"));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(InputValue2, 60.0);
    EXPECT_EQ(Edit(5)->text(), QStringLiteral(" 60.0"));
}

// Huge pastes keep the window usable: each completes quickly, a keystroke after it costs little,
// a focused field with a huge valid number takes no CPU while idle, and the memory is given back
// once the text is replaced.
TEST_F(TypingSoak, HugePastesKeepTheWindowUsable) {
    const qsizetype full = static_cast<qsizetype>(kLongestFieldText);
    const struct {
        const char* what;
        QString text;
        bool taken;  // else refused whole, with a box, the field as it was
    } rows[] = {
        {"10 MB of digits", QString(10'000'000, QChar('7')), false},
        {"a valid 10 MB number", QStringLiteral("0.") + QString(10'000'000, QChar('7')), false},
        {"a valid 1 MB number", QStringLiteral("0.") + QString(1'000'000, QChar('7')), false},
        {"10 MB of letters", QString(10'000'000, QChar('x')), false},
        {"a full field of digits", QString(full, QChar('7')), true},
        {"a valid number filling the field", QStringLiteral("0.") + QString(full - 2, QChar('7')),
         true},
    };
    for (const auto& r : rows) {
        Edit(2)->setFocus(Qt::OtherFocusReason);
        Edit(2)->setText(QStringLiteral("0"));
        Edit(2)->selectAll();
        QTest::qWait(20);
        malloc_trim(0);
        const long heap_before = HeapKiB();
        QElapsedTimer clock;
        clock.start();
        Paste(Edit(2), r.text);
        const qint64 paste_ms = clock.elapsed();
        EXPECT_EQ(Edit(2)->text(), r.taken ? r.text : QStringLiteral("0")) << r.what;
        if (!r.taken) {
            ASSERT_EQ(errors.size(), 1u) << r.what;
            EXPECT_TRUE(errors[0].text.startsWith(QStringLiteral("A field holds at most")));
            Edit(2)->end(false);
        }
        clock.restart();
        QTest::keyClick(Edit(2), Qt::Key_5);
        const qint64 key_ms = clock.elapsed();
        // Idle with the focus in the field, the caret blinking.
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        QElapsedTimer idle;
        idle.start();
        QTest::qWait(1'200);
        getrusage(RUSAGE_SELF, &after);
        const auto seconds = [](const rusage& u) {
            return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                   static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
        };
        const double idle_cpu =
            (seconds(after) - seconds(before)) / (static_cast<double>(idle.elapsed()) / 1e3);
        Edit(2)->selectAll();
        QTest::keyClicks(Edit(2), QStringLiteral("80"));
        QTest::qWait(20);
        malloc_trim(0);
        const long heap_after = HeapKiB();
        std::printf(
            "%s: paste %lld ms, next key %lld ms, idle CPU %.0f %%, heap %+ld KiB after "
            "the text is replaced\n",
            r.what, static_cast<long long>(paste_ms), static_cast<long long>(key_ms),
            idle_cpu * 100, heap_after - heap_before);
        EXPECT_EQ(Edit(2)->text(), QStringLiteral("80")) << r.what;
        // Most of a paste's time is the clipboard's own copy of the 10 MB (and the sanitizers').
        EXPECT_LT(paste_ms, 3'000) << r.what;
        EXPECT_LT(key_ms, 250) << r.what;
        EXPECT_LT(idle_cpu, 0.05) << r.what;
        EXPECT_LT(heap_after - heap_before, 16 * 1024) << r.what;
        errors.clear();
    }
}

}  // namespace
}  // namespace decybel
