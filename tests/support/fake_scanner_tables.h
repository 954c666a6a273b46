// The fake scanner's small tables: the system quick-key states ("QSL"), the lockout list ("GLF"
// walks it and answers "-1" at its end, "LOF" adds, "ULF" removes) and the band plan of 31 bands
// ("DBC" asks or sets one). Outside program mode each answers "<name>,NG".
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace test {

class FakeScanner;

class FakeScannerTables
{
public:
    // Installs the commands into the scanner's command table.
    explicit FakeScannerTables(FakeScanner &scanner);

    QString quick_keys = QString(100, QLatin1Char('0')); // keypad order, as "QSL" carries them
    QStringList lockouts; // frequency codes in the scanner's order
    // Per band 1..31: step code and mode.
    std::array<std::pair<QString, QString>, 31> bands {};

private:
    FakeScanner &scanner_;
    int glf_next_ = 0;
};

} // namespace test
