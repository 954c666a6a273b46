// The fake scanner's global settings: per record and index the fields its answer carries, in the
// scanner's answer layouts ("CSP", "SGP" and "BBS" answers repeat no index). A query answers from
// it; a set line stores its non-empty fields and answers "<name>,OK" (an empty field keeps the
// scanner's own value). Outside program mode every settings command answers "<name>,NG"; a record
// or index the model lacks answers "ERR", and so does a set line whose number tag is no whole
// number 0..999 or "NONE".
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace test {

class FakeScanner;

class FakeScannerSettings
{
public:
    // Installs the settings commands into the scanner's command table, with the sample memory of
    // the scanner's model.
    explicit FakeScannerSettings(FakeScanner &scanner);

    // Keyed "SCN" or "CSP,3" (the index as the wire has it): the answer's fields after field 0.
    QHash<QString, QStringList> memory;

    // Settings that differ from the editor's start values almost everywhere; the backlight record
    // is "BKL" on the BCD996 models and "BLT" on the others, and the service searches are those
    // the model has.
    static QHash<QString, QStringList> sample_memory(const QString &model);

private:
    QString answer(const QStringList &fields);
    FakeScanner &scanner_;
};

} // namespace test
