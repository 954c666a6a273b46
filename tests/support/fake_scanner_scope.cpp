/*
 * Answers the sweep commands through handlers in the scanner's command table and plays the sweep
 * itself from a timer. An accepted "CSP" line is kept in `search`; "CSC,ON" is refused until there
 * is one, then clears the stream state and starts the timer. Each tick sends one piece of the
 * current pass, and the next pass is made only when the last is fully sent. The handlers hold
 * `this`, so the object must live as long as the scanner may call them.
 */
#include "support/fake_scanner_scope.h"

#include "support/fake_scanner.h"

namespace test {

QByteArray scope_stream(
    int low, int high, int step_code, int sweeps, const LevelProfile &level, int squelch_level)
{
    QByteArray out;
    if (step_code <= 0)
        return out;
    // The range times 10 is in the step's 10 Hz units, in 64 bits so it can't overflow: 02250000
    // to 02250100 at 250 gives 1000 / 250 = 4 steps, so 5 lines with both ends.
    const int steps = int((qint64(high - low) * 10) / step_code);
    for (int s = 0; s < sweeps; ++s)
        for (int k = 0; k <= steps; ++k) {
            // Taken from k each time so that rounding doesn't add up: step 625 gives offsets 62,
            // 125, 187.
            const int frequency = low + int(qint64(step_code) * k / 10);
            const int value = level(k);
            out += QStringLiteral("CSC,%1,%2,%3\r")
                       .arg(value, 4, 10, QLatin1Char('0'))
                       .arg(frequency, 8, 10, QLatin1Char('0'))
                       .arg(value >= squelch_level ? 1 : 0)
                       .toLatin1();
        }
    return out;
}

FakeScope::FakeScope(FakeScanner &scanner)
    : scanner_(scanner)
{
    connect(&timer_, &QTimer::timeout, this, &FakeScope::write_more);
    const auto in_program = [this](
                                const char *name, std::function<QString(const QStringList &)> ok) {
        const QString command = QString::fromLatin1(name);
        scanner_.commands.insert(
            command, [this, command, ok](const QStringList &fields) -> QString {
                return scanner_.program_mode ? ok(fields) : command + QStringLiteral(",NG");
            });
    };
    in_program("CLC", [](const QStringList &) { return QStringLiteral("CLC,OK"); });
    in_program("CSG", [](const QStringList &f) {
        return f.size() == 2 && f[1].size() == 10 ? QStringLiteral("CSG,OK")
                                                  : QStringLiteral("ERR");
    });
    in_program("CSP", [this](const QStringList &f) {
        // The 22 fields count the name; fields 3 and 4 are the limits that write_more() turns into
        // numbers.
        if (f.size() != 22 || f[3].size() != 8 || f[4].size() != 8)
            return QStringLiteral("ERR");
        search = f;
        return QStringLiteral("CSP,OK");
    });
    scanner_.commands.insert(
        QStringLiteral("SQL"), [](const QStringList &) { return QStringLiteral("SQL,5"); });
    scanner_.commands.insert(
        QStringLiteral("QSC"), [](const QStringList &) { return QStringLiteral("QSC,OK"); });
    scanner_.commands.insert(QStringLiteral("CSC"), [this](const QStringList &f) -> QString {
        if (f.value(1) == QLatin1String("ON") && search.size() == 22) {
            // A restart drops the unsent rest, so the new stream opens with a whole pass and the
            // first cut.
            stream_.clear();
            sweeps_written_ = 0;
            next_cut_ = 0;
            timer_.start(interval_ms);
        } else if (f.value(1) == QLatin1String("OFF")) {
            timer_.stop();
        } else {
            return QStringLiteral("ERR");
        }
        return QStringLiteral("CSC,OK");
    });
}

void FakeScope::write_more()
{
    if (stream_.isEmpty()) {
        // Tested only between passes, so the last pass is always sent to its end.
        if (max_sweeps >= 0 && sweeps_written_ >= max_sweeps) {
            timer_.stop();
            return;
        }
        stream_ = scope_stream(
            search[3].toInt(), search[4].toInt(), search[5].toInt(), 1, level, squelch_level);
        ++sweeps_written_;
    }
    qsizetype size;
    if (!cuts.empty()) {
        // The cuts wrap around and may split a line; left() shortens a cut that reaches past the
        // pass.
        size = cuts[size_t(next_cut_++) % cuts.size()];
    } else {
        size = 0;
        // Each round moves `size` just past the next CR; 40 lines of 20 bytes make a write of 800.
        for (int n = 0; n < lines_per_write && size < stream_.size(); ++n)
            size = stream_.indexOf('\r', size) + 1;
    }
    scanner_.send_unasked(stream_.left(size));
    stream_.remove(0, size);
}

} // namespace test
