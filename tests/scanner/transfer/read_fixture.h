// A fake scanner holding a conventional system (with an empty group), a Motorola system (two
// sites, a custom band plan, trunk frequencies, talkgroups) and a P25 system, and the transfer
// window opened on it with the listing and read at work, on a clock the test may fake.
#pragma once

#include "model/workspace.h"
#include "scanner/transfer/transfer_jobs.h"
#include "scanner/transfer/transfer_window.h"
#include "support/fake_scanner.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace test {

inline std::vector<FakeSystem> three_systems()
{
    FakeSystem fire {10, QStringLiteral("Fire"), QStringLiteral("CNV")};
    fire.quick_key = QStringLiteral("1");
    FakeGroup dispatch;
    dispatch.index = 11;
    dispatch.name = QStringLiteral("Dispatch");
    dispatch.range = QStringLiteral("10");
    FakeChannel main;
    main.index = 12;
    main.name = QStringLiteral("Main");
    main.frequency = QStringLiteral("01540100");
    main.tone_code = QStringLiteral("64");
    FakeChannel tac;
    tac.index = 13;
    tac.name = QStringLiteral("Tac");
    tac.frequency = QStringLiteral("04600250");
    tac.mode = QStringLiteral("FM");
    tac.tone_code = QStringLiteral("128");
    tac.lockout = QStringLiteral("1");
    tac.priority = QStringLiteral("1");
    tac.audio_type = QStringLiteral("1");
    dispatch.channels = {main, tac};
    FakeGroup spare;
    spare.index = 14;
    spare.name = QStringLiteral("Spare");
    fire.groups = {dispatch, spare};

    FakeSystem metro {20, QStringLiteral("Metro"), QStringLiteral("MOT")};
    metro.trunk.fleet_map = QStringLiteral("2");
    FakeSite north;
    north.index = 21;
    north.name = QStringLiteral("North");
    north.band_type = QStringLiteral("CUSTOM");
    north.band_plan[0] = {QStringLiteral("08510125"), QStringLiteral("08689875"),
        QStringLiteral("2500"), QStringLiteral("0")};
    FakeTrunkFrequency f22;
    f22.index = 22;
    f22.frequency = QStringLiteral("08511250");
    f22.lcn = QStringLiteral("1");
    FakeTrunkFrequency f23;
    f23.index = 23;
    f23.frequency = QStringLiteral("08512500");
    f23.lcn = QStringLiteral("2");
    north.frequencies = {f22, f23};
    FakeSite south;
    south.index = 24;
    south.name = QStringLiteral("South");
    FakeTrunkFrequency f25;
    f25.index = 25;
    f25.frequency = QStringLiteral("08513750");
    f25.lcn = QStringLiteral("3");
    south.frequencies = {f25};
    metro.sites = {north, south};
    FakeGroup police;
    police.index = 26;
    police.name = QStringLiteral("Police");
    FakeTalkgroup pd_main;
    pd_main.index = 27;
    pd_main.name = QStringLiteral("PD Main");
    pd_main.tgid = QStringLiteral("1234");
    FakeTalkgroup pd_tac;
    pd_tac.index = 28;
    pd_tac.name = QStringLiteral("PD Tac");
    pd_tac.tgid = QStringLiteral("2345");
    police.talkgroups = {pd_main, pd_tac};
    metro.groups = {police};

    FakeSystem county {30, QStringLiteral("County"), QStringLiteral("P25S")};
    FakeSite hill;
    hill.index = 31;
    hill.name = QStringLiteral("Hill");
    FakeTrunkFrequency f32;
    f32.index = 32;
    f32.frequency = QStringLiteral("08515000");
    f32.lcn = QStringLiteral("4");
    hill.frequencies = {f32};
    county.sites = {hill};
    FakeGroup ops;
    ops.index = 33;
    ops.name = QStringLiteral("Fire Ops");
    FakeTalkgroup op;
    op.index = 34;
    op.name = QStringLiteral("Ops");
    op.tgid = QStringLiteral("100");
    op.audio_type = QStringLiteral("2");
    ops.talkgroups = {op};
    county.groups = {ops};

    return {fire, metro, county};
}

// The transfer window for a read, opened on the fake with short intervals, the clock the test
// moves, and the work given.
inline std::unique_ptr<scanner::TransferWindow> open_read_window(FakeScanner &fake,
    model::Workspace &ws, scanner::TransferWork &work, qint64 &clock_ms,
    int answer_ms = patience_ms)
{
    scanner::TransferSetup setup;
    setup.port.port_path = fake.device();
    setup.port.baud_rate = 57600;
    setup.workspace = &ws;
    setup.timing = {0, 500, 20, 50, answer_ms, patience_ms};
    setup.clock = [&clock_ms] { return clock_ms; };
    auto window = std::make_unique<scanner::TransferWindow>(scanner::TransferMode::Read, setup);
    window->set_work(&work);
    return window;
}

// Lists and reads every system of the fake into the workspace, as "Read All Systems" does.
inline void read_all_systems(FakeScanner &fake, model::Workspace &ws)
{
    scanner::TransferJobs jobs(ws, {0, 0, 0, patience_ms, patience_ms, 2});
    qint64 clock_ms = 1000;
    const auto window = open_read_window(fake, ws, jobs, clock_ms);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->status_label->text() == QLatin1String("OK"); }, patience_ms));
    clock_ms += 1000; // past the close guard
    window->read_choices[0]->setChecked(true);
    window->read_choice_clicked(0);
    window->read_from_scanner();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->closed(); }, patience_ms));
}

// What the tests of the read window share: the fake, the data, the work and the window's clock.
class ReadWindowTest : public ::testing::Test
{
protected:
    bool message_shown()
    {
        return QTest::qWaitFor([&] { return !dialogs.messages().isEmpty(); }, patience_ms);
    }

    TempEnvironment env;
    ScriptedDialogs dialogs;
    FakeScanner fake;
    model::Workspace ws;
    std::unique_ptr<scanner::TransferJobs> jobs;
    qint64 clock_ms = 1000;
};

// A clock that fires each tick on the next turn of the event loop and logs its interval.
class LoggedClock : public scanner::ReadClock
{
public:
    explicit LoggedClock(QStringList &log)
        : log_(log)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto fire = std::move(fire_);
            fire_ = nullptr;
            if (fire)
                fire();
        });
    }
    void start(int ms, std::function<void()> fire) override
    {
        log_ << QStringLiteral("tick %1").arg(ms);
        fire_ = std::move(fire);
        timer_.start(0);
    }
    void stop() override
    {
        timer_.stop();
        fire_ = nullptr;
    }

private:
    QStringList &log_;
    std::function<void()> fire_;
    QTimer timer_;
};

} // namespace test
