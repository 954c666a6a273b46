/*
 * Serves the small tables straight from the public members, so a test can fill them beforehand and
 * read back what the commands changed. Each handler is wrapped by in_program(), which looks at the
 * program mode on every call. The handlers hold `this`, so the object must outlive their use.
 */
#include "support/fake_scanner_tables.h"

#include "support/fake_scanner.h"

namespace test {

FakeScannerTables::FakeScannerTables(FakeScanner &scanner)
    : scanner_(scanner)
{
    for (auto &band : bands)
        band = {QStringLiteral("500"), QStringLiteral("AM")};
    const auto in_program = [this](const QString &name,
                                std::function<QString(const QStringList &)> answer) {
        return [this, name, answer](const QStringList &fields) -> QString {
            return scanner_.program_mode ? answer(fields) : name + QStringLiteral(",NG");
        };
    };
    scanner.commands.insert(QStringLiteral("QSL"),
        in_program(QStringLiteral("QSL"), [this](const QStringList &f) -> QString {
            if (f.size() == 1) {
                QString line = QStringLiteral("QSL");
                // The 100 states go out as ten fields of ten: group 1 is characters 10 to 19.
                for (int g = 0; g < 10; ++g)
                    line += QLatin1Char(',') + quick_keys.mid(10 * g, 10);
                return line;
            }
            // The name and ten groups; joining them gives back the one string that the query cuts
            // up.
            if (f.size() != 11)
                return QStringLiteral("ERR");
            quick_keys = f.mid(1).join(QString());
            return QStringLiteral("QSL,OK");
        }));
    scanner.commands.insert(QStringLiteral("GLF"),
        in_program(QStringLiteral("GLF"), [this](const QStringList &) -> QString {
            // The walk's place is kept between calls. The end answer resets it, so the next "GLF"
            // starts over; `>=` also covers a list that "ULF" shortened during the walk.
            if (glf_next_ >= lockouts.size()) {
                glf_next_ = 0;
                return QStringLiteral("GLF,-1");
            }
            return QStringLiteral("GLF,") + lockouts.at(glf_next_++);
        }));
    scanner.commands.insert(QStringLiteral("LOF"),
        in_program(QStringLiteral("LOF"), [this](const QStringList &f) -> QString {
            if (f.size() != 2 || f.at(1).size() != 8)
                return QStringLiteral("ERR");
            // A repeated lockout is acknowledged but listed once.
            if (!lockouts.contains(f.at(1)))
                lockouts << f.at(1);
            return QStringLiteral("LOF,OK");
        }));
    scanner.commands.insert(QStringLiteral("ULF"),
        in_program(QStringLiteral("ULF"), [this](const QStringList &f) -> QString {
            // removeOne() both tests and removes, so an unlisted frequency is an error.
            if (f.size() != 2 || !lockouts.removeOne(f.at(1)))
                return QStringLiteral("ERR");
            return QStringLiteral("ULF,OK");
        }));
    scanner.commands.insert(QStringLiteral("DBC"),
        in_program(QStringLiteral("DBC"), [this](const QStringList &f) -> QString {
            // A missing or non-numeric band reads as 0 and is refused with the rest outside 1..31.
            const int band = f.value(1).toInt();
            if (band < 1 || band > 31)
                return QStringLiteral("ERR");
            // Bands count from 1, the array from 0: band 31 is element 30.
            auto &value = bands[size_t(band - 1)];
            if (f.size() == 2)
                return QStringLiteral("DBC,%1,%2").arg(value.first, value.second);
            if (f.size() != 4)
                return QStringLiteral("ERR");
            value = {f.at(2), f.at(3)};
            return QStringLiteral("DBC,OK");
        }));
}

} // namespace test
