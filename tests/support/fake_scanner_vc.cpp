/*
 * Answers the virtual control's commands from public members that a test may change between polls,
 * since each handler reads them when called. No handler here looks at the program mode. They hold
 * `this` or references to members, so the object must outlive their use.
 */
#include "support/fake_scanner_vc.h"

#include "support/fake_scanner.h"

namespace test {

FakeScannerVc::FakeScannerVc(FakeScanner &scanner)
{
    auto &commands = scanner.commands;
    commands.insert(
        QStringLiteral("STS"), [this](const QStringList &) { return QString::fromLatin1(status); });
    commands.insert(QStringLiteral("GID"), [this](const QStringList &) { return identity; });
    commands.insert(QStringLiteral("GLG"), [this](const QStringList &) { return reception; });
    commands.insert(QStringLiteral("PWR"),
        [this](const QStringList &) { return QStringLiteral("PWR,%1,08551250").arg(rssi); });
    commands.insert(QStringLiteral("WIN"), [this](const QStringList &) -> QString {
        return QStringLiteral("WIN,0,") + window_frequency;
    });
    // A level with a blank or out of 0..15 is an error, as on the scanner.
    auto level = [](const QString &name, int &value) {
        // The name is copied, but the value is a reference, so a set line changes the member
        // itself.
        return [name, &value](const QStringList &fields) -> QString {
            if (fields.size() == 1)
                return name + QLatin1Char(',') + QString::number(value);
            bool ok = false;
            const int n = fields.at(1).toInt(&ok);
            // toInt() skips blanks around a number, so "VOL, 5" would pass without the test for
            // them.
            if (!ok || fields.at(1).contains(QLatin1Char(' ')) || n < 0 || n > 15)
                return QStringLiteral("ERR");
            value = n;
            return name + QStringLiteral(",OK");
        };
    };
    commands.insert(QStringLiteral("VOL"), level(QStringLiteral("VOL"), volume));
    commands.insert(QStringLiteral("SQL"), level(QStringLiteral("SQL"), squelch));
    for (const char *name : {"JPM", "MNU", "JNT", "QSH"}) {
        const QString command = QLatin1String(name);
        commands.insert(command, [command](const QStringList &) { return command + ",OK"; });
    }
}

// The lines decide how many pairs there are; a missing attribute is sent empty. Form "11", lines
// "A" and "B", the one attribute "x" and tail "0,0" give "STS,11,A,x,B,,0,0".
QByteArray FakeScannerVc::status_line(const QByteArray &form, const QList<QByteArray> &lines,
    const QList<QByteArray> &attributes, const QByteArray &tail)
{
    QByteArray out = "STS," + form;
    for (int i = 0; i < lines.size(); ++i)
        out += ',' + lines.at(i) + ',' + attributes.value(i);
    return out + ',' + tail;
}

} // namespace test
