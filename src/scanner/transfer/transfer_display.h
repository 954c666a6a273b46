// What the transfer window shows, apart from its widgets: the status lamps, the memory figure, the
// reply time-out setting and the rows of the upload list.
#pragma once

#include "model/data_tree.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace scanner {

// The colours of the four lamps for the counter n (`statoes`): each is green when n is a multiple
// of its divisor (10, 2, 4, 5), else its own colour.
std::array<QColor, 4> lamp_colors(long long n);

// The memory figure as shown: above 100 is "100".
QString capped_memory_text(const QString &text);
// The colour of the memory figure at the next blink tick: below 95 green; from 95 on green or
// black turns red and red turns black.
QColor next_memory_color(int percent, const QColor &current);

// The reply time-out in seconds from the setting "readtimeout": its value when strictly between 2
// and 20, rounded to the whole seconds 3..19 the setting takes; else 10.
int reply_timeout_from_setting(const QString &text);

// One row of the upload list.
struct UploadRow
{
    QString key; // "SYS-" + the system number in three digits
    QString status; // "Changed" or ""
    QString name;
    QString type;
    QString quick_key;
    QString quick_key_sort; // the quick key with three digits when it is a number
};
// The rows for the browser's system keys in its order, with the record lines of the upload tree;
// `changed` tells whether a system number holds unsaved changes.
std::vector<UploadRow> upload_rows(const model::DataTree &upload_tree,
    const QStringList &browser_keys, const std::function<bool(int system)> &changed);

} // namespace scanner
