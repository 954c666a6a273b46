// The fake scanner's side of the virtual control: the poll commands ("STS", "GID", "GLG", "VOL",
// "SQL", "PWR", "WIN"; "MDL" and "KEY" are the fake's own), the level settings "VOL,n" and
// "SQL,n", and the jumps "JPM", "MNU", "JNT" and "QSH", which it acknowledges.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace test {

class FakeScanner;

class FakeScannerVc
{
public:
    // Installs the commands into the scanner's command table.
    explicit FakeScannerVc(FakeScanner &scanner);

    // The answers the polls get, without CR; one byte is one character.
    QByteArray status = status_line(
        "111111", {"Waiting", "Fake scanner", "", "", "", ""}, {"", "", "", "", "", ""}, "0,0");
    QString identity = QStringLiteral("GID,CNV,,,,,,,");
    QString reception = QStringLiteral("GLG,,,,,,,,,,,,");
    int volume = 5;
    int squelch = 2;
    int rssi = 0;
    QString window_frequency = QStringLiteral("08551250");

    // A status answer: "STS", the form, the line pairs (text, attribute), then `tail` (the
    // squelch field and what follows).
    static QByteArray status_line(const QByteArray &form, const QList<QByteArray> &lines,
        const QList<QByteArray> &attributes, const QByteArray &tail);
};

} // namespace test
