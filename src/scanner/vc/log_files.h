// The files of the activity log: the history "loggrid.ini" kept from one opening of the virtual
// control to the next, the running CSV log ("Log To File:") and its export ("Save Log"). All are
// Latin-1 with CR LF line ends; whole files are written through a temporary file.
#pragma once

#include "core/text_grid.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>

namespace scanner::vc {

// The CSV log's head lines.
inline const QString log_file_title = QStringLiteral("ZOR software log,Korvo, The Netherlands");
inline const QString saved_log_title = QStringLiteral("ZORsoftware,logdata,Korvo,The Netherlands");
inline const QString log_header =
    QStringLiteral("INFO,SYSTEM,FR,ID,UID,SUB,NAC,COUNT,NAME,MODE,RSSI,TIME,DATE");

// The history file's bytes: 500 lines of 13 quoted cells (a double quote in a cell doubled).
QByteArray history_file_bytes(const core::TextGrid &rows);
// open_grid: the history file's cells into rows 1..500, columns 0..12; a doubled double quote
// reads as one, and older files without doubling read as they were written. Cells past the end of
// a short file are left empty.
void read_history_bytes(const QByteArray &bytes, core::TextGrid &rows);
// The export of "Save Log": the two head lines and 500 lines of 13 cells, each ending with ",".
QByteArray saved_log_bytes(const core::TextGrid &rows);

// The width of column `col` of the history grid in twips from its stored text.
int history_column_width(int col, const QString &stored);
// The stored default of each column's width ("500x" ...).
QString history_column_default(int col);

// Writes that may fail report once per file, naming it, and lose nothing else.
class LogFileWriter
{
public:
    // Where a failure is told (a message box in the window).
    std::function<void(const QString &message)> report;

    // Appends one whole line (CR LF added) to the file, creating it; false when it failed.
    bool append_line(const QString &path, const QString &line);
    // Replaces the whole file; false when it failed.
    bool write_file(const QString &path, const QByteArray &bytes);

private:
    void failed(const QString &path, const QString &why);
    QSet<QString> reported_;
};

} // namespace scanner::vc
