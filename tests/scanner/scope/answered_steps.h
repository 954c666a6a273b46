// The band scope's link steps through its sequences in tests as soon as each line has had its
// answer, instead of after the documented gap: the gap is a wait for the scanner's answer, and a
// loaded machine can take longer than any shortened gap to carry it.
#pragma once

#include "scanner/link/serial_link.h"
#include "support/fake_scanner.h"
#include "support/waits.h"

#include <QTest>
#include <functional>
#include <vector>

namespace test {

// A pacer for ScopeLink::set_pacer: records each documented gap in `gaps` (when given), waits
// until the fake has the line just sent and whatever it sent back has reached `link`, then lets
// the step end at once.
inline std::function<int(int)> answered_steps(
    FakeScanner &fake, const scanner::SerialLink &link, std::vector<int> *gaps = nullptr)
{
    return [&fake, &link, gaps](int documented_ms) {
        if (gaps)
            gaps->push_back(documented_ms);
        const qint64 before = fake.bytes_written();
        if (fake.catch_up() && fake.bytes_written() > before && link.is_open())
            QTest::qWaitFor([&link] { return link.input_waiting() > 0; }, patience_ms);
        return 0;
    };
}

} // namespace test
