// The fake scanner's custom-search sweep: "CLC", "CSP" (the full 22-field line, refused
// otherwise), "CSG", "SQL" and "QSC" answered in program mode as the scanner does, and after
// "CSC,ON" a stream of "CSC" lines over the programmed range from a level profile, written in
// pieces of chosen sizes, until "CSC,OFF".
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace test {

class FakeScanner;

// The level and squelch flag of a step.
using LevelProfile = std::function<int(int step)>;

// The stream text of `sweeps` passes over low..high (100 Hz units) at the step (10 Hz units):
// one "CSC,<level>,<frequency>,<flag>" line per step, each ended by CR; the flag is "1" from
// `squelch_level` up.
QByteArray scope_stream(int low, int high, int step_code, int sweeps, const LevelProfile &level,
    int squelch_level = 200);

class FakeScope : public QObject
{
    Q_OBJECT
public:
    // Installs the sweep's commands into the scanner's command table.
    explicit FakeScope(FakeScanner &scanner);

    LevelProfile level = [](int) { return 100; };
    int squelch_level = 200;
    int interval_ms = 5; // between two writes of the stream
    int lines_per_write = 40; // without `cuts`
    std::vector<int> cuts; // byte counts of the stream's writes, used in turn
    int max_sweeps = -1; // the stream ends after so many passes; -1 never

    bool streaming() const { return timer_.isActive(); }
    // The fields of the last accepted custom-search line.
    QStringList search;

private:
    void write_more();

    FakeScanner &scanner_;
    QTimer timer_;
    QByteArray stream_;
    int sweeps_written_ = 0;
    int next_cut_ = 0;
};

} // namespace test
