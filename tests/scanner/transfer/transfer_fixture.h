// The transfer window opened on a fake scanner, with a fake clock, short intervals, scripted
// dialogs and a fresh settings store; and a work that lists the fake's systems.
#pragma once

#include "core/code_tables.h"
#include "core/port.h"
#include "model/workspace.h"
#include "scanner/transfer/transfer_window.h"
#include "support/fake_scanner.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Lists the fake's systems as the listing will, and records what the window asked of it.
class ListingWork : public scanner::TransferWork
{
public:
    explicit ListingWork(const test::FakeScanner &fake)
        : fake_(fake)
    { }
    void list_systems(scanner::TransferWindow &window, int head) override
    {
        first_head = head;
        int n = 0;
        for (const test::FakeSystem &system : fake_.systems) {
            window.add_scanner_system(
                QStringLiteral("SYS-%1").arg(system.index, 5, 10, QLatin1Char('0')),
                QString::number(++n), system.name, core::system_type_name(system.type));
            window.set_lamp_counter(n);
        }
        window.listing_done();
    }
    void read_systems(scanner::TransferWindow &) override { calls << QStringLiteral("read"); }
    void send_systems(scanner::TransferWindow &) override { calls << QStringLiteral("send"); }
    void delete_systems(scanner::TransferWindow &) override { calls << QStringLiteral("delete"); }
    void check_names(scanner::TransferWindow &) override { calls << QStringLiteral("check"); }
    void stop() override { ++stops; }

    int first_head = -2;
    QStringList calls;
    int stops = 0;

private:
    const test::FakeScanner &fake_;
};

class TransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.ok());
        fake.systems = {{3, QStringLiteral("Fire"), QStringLiteral("CNV")},
            {8, QStringLiteral("Metro"), QStringLiteral("MOT")}};
    }

    std::unique_ptr<scanner::TransferWindow> open(
        scanner::TransferMode mode = scanner::TransferMode::Read, bool with_work = true)
    {
        scanner::TransferSetup setup;
        setup.port.port_path = fake.device();
        setup.port.baud_rate = 57600;
        setup.guard = &guard;
        setup.workspace = &ws;
        setup.browser_system_keys = browser_keys;
        setup.timing = {0, 500, 20, 50, answer_ms, test::judged_time_out_ms};
        setup.clock = [this] { return clock_ms; };
        auto window = std::make_unique<scanner::TransferWindow>(mode, setup);
        if (with_work)
            window->set_work(&work);
        return window;
    }

    static bool connected(const scanner::TransferWindow &window)
    {
        return QTest::qWaitFor(
            [&] { return window.connect_button->text() == QLatin1String("Connected"); },
            test::patience_ms);
    }
    // The bounds are a safety net only: an upload of the three systems and the listing after it
    // take seconds on a loaded machine.
    bool message_shown(int count = 1)
    {
        return QTest::qWaitFor(
            [&] { return int(dialogs.messages().size()) >= count; }, test::patience_ms);
    }
    bool closed(const scanner::TransferWindow &window)
    {
        return QTest::qWaitFor([&] { return window.closed(); }, test::patience_ms);
    }
    QStringList last_lines(int n) const
    {
        const QStringList lines = fake.lines();
        return lines.mid(std::max(0, int(lines.size()) - n));
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeScanner fake;
    ListingWork work {fake};
    core::PortGuard guard;
    model::Workspace ws;
    QStringList browser_keys;
    qint64 clock_ms = 1000;
    // The longest wait for an answer: ample where the scanner answers; a test in which it stays
    // silent shortens it.
    int answer_ms = test::patience_ms;
};
