// Import-list rows as the displays make them, and tree dumps, for the import builder tests.
#pragma once

#include "model/data_tree.h"
#include "rr/import/import_selection.h"
#include "support/tree_dump.h"

#include <QStringList>

namespace rrimport_test {

using rr::import::Row;

// The row is taken by value, so the caller's row keeps its own tick. The builders below return
// ticked rows, so a test calls this with false to leave one out.
inline Row ticked(Row row, bool on = true)
{
    row.ticked = on;
    return row;
}

// ListView1: a talkgroup.
inline Row tg_row(const QString &dec, const QString &descr, const QString &alpha,
    const QString &group, const QString &mode = QStringLiteral("D"),
    const QString &subfleet = QString())
{
    // The decimal number is both the end of the key and cell 1: "100" gives the key
    // "tgr-c2s1d100". Two rows with the same number therefore share a key. Cells not set here keep
    // what make_row put in them.
    Row r = rr::import::make_row(QStringLiteral("tgr-c2s1d") + dec, QStringLiteral("0"), 12);
    r.cells[1] = dec;
    r.cells[2] = descr;
    r.cells[3] = alpha;
    r.cells[4] = group;
    r.cells[5] = subfleet;
    r.cells[7] = mode;
    r.ticked = true;
    return r;
}

// ListView4: the site at 0-based position `at`.
inline Row site_row(int at, const QString &name, const QString &lat = QStringLiteral("0"),
    const QString &lon = QStringLiteral("0"), const QString &range = QStringLiteral("0"),
    const QString &rebanded = QStringLiteral("0"), const QString &splinter = QStringLiteral("0"))
{
    // Keys count sites from 1 while positions count from 0: at 0 gives "cc1s1", at 1 gives
    // "cc1s2". The key is repeated in cell 3.
    const QString key = QStringLiteral("cc1s") + QString::number(at + 1);
    Row r = rr::import::make_row(key, QString::number(at), 13);
    r.cells[1] = name;
    r.cells[2] = QString::number(at);
    r.cells[3] = key;
    r.cells[4] = rebanded;
    r.cells[5] = splinter;
    r.cells[6] = lat;
    r.cells[7] = lon;
    r.cells[8] = range;
    r.ticked = true;
    return r;
}

// ListView2: a frequency of the site at 0-based position `at`.
inline Row freq_row(int at, const QString &name, const QString &freq, const QString &lcn,
    const QString &use = QString(), const QString &colour = QString(),
    const QString &channel_id = QString(), const QString &ran = QStringLiteral("RAN="))
{
    // The key is the site's key with "d" and the frequency added: at 0 with "851.0125" gives
    // "cc1s1d851.0125".
    Row r = rr::import::make_row(
        QStringLiteral("cc1s%1d%2").arg(at + 1).arg(freq), QStringLiteral("0"), 12);
    r.cells[1] = name;
    r.cells[2] = freq;
    r.cells[3] = lcn;
    r.cells[4] = use;
    // The 0-based position again, the same number site_row puts in cell 2, so a frequency belongs
    // to a site only if both were built with the same `at`.
    r.cells[6] = QString::number(at);
    r.cells[7] = colour;
    r.cells[8] = channel_id;
    r.cells[9] = ran;
    r.ticked = true;
    return r;
}

// ListView3: a conventional frequency.
inline Row conv_row(const QString &freq, const QString &descr, const QString &alpha,
    const QString &tone, const QString &subcategory, const QString &mode = QStringLiteral("1"),
    const QString &gps = QStringLiteral("0,0,0"), const QString &colour = QString())
{
    // The frequency goes into the key and the second argument of make_row; no cell is set from it
    // here.
    Row r = rr::import::make_row(QStringLiteral("cvfr-c1s1d") + freq, freq, 15);
    r.cells[1] = descr;
    r.cells[2] = alpha;
    r.cells[3] = tone;
    r.cells[6] = subcategory;
    r.cells[7] = mode;
    r.cells[8] = gps;
    r.cells[10] = colour;
    r.ticked = true;
    return r;
}

// ListView7: a DMR channel.
inline Row dmr_row(const QString &key, const QString &freq, const QString &alpha,
    const QString &colour, const QString &slot, const QString &tg, int group)
{
    // The caller picks the key, because DMR rows may share a frequency and differ only in slot or
    // talkgroup, so the frequency could not tell them apart.
    Row r = rr::import::make_row(key, freq, 13);
    r.cells[2] = alpha;
    r.cells[6] = colour;
    r.cells[7] = slot;
    r.cells[9] = tg;
    r.cells[11] = QString::number(group);
    r.ticked = true;
    return r;
}

// "KEY text" per node, two blanks per level.
inline QStringList dump(const model::DataTree &tree)
{
    // A node at depth 2 gets four blanks before its key. The stated return type makes the lambda
    // hand back a finished QString even if Qt is built to turn + into a lazy expression over
    // temporaries.
    return test::dump_lines(tree, [](const model::DataNode &node, int depth) -> QString {
        return QString(depth * 2, QLatin1Char(' ')) + node.key() + QLatin1Char(' ') + node.text();
    });
}

// A conventional import of two ticked frequencies of the county "Butte".
inline rr::import::ImportSelection conventional_selection()
{
    rr::import::ImportSelection s;
    s.kind = rr::import::Kind::Conventional;
    // The system box stays on its prompt, so only the county box names what is imported.
    s.system_box_text = QStringLiteral("   >>> Select <<<");
    s.county_box_text = QStringLiteral("Butte");
    s.lists.list_view[3] = {conv_row(QStringLiteral("154.28000"), QStringLiteral("Fire"), {}, {},
                                QStringLiteral("Fire")),
        conv_row(QStringLiteral("155.10000"), QStringLiteral("Police"), {},
            QStringLiteral("131.8 PL"), QStringLiteral("Police"))};
    return s;
}

} // namespace rrimport_test
