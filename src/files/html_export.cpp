/*
 * Turns one group's grid into the lines of a web page and writes such lines to a file.
 * html_grid_lines builds the whole page in memory, passing names, path, titles and cells through
 * html_escape, and touches no file. write_html_page then joins the lines and writes them in one
 * call, so the two steps can be used apart.
 */
#include "files/html_export.h"

#include "core/dialogs.h"
#include "core/text_files.h"

namespace files {

namespace {

// This and the next two constants open a cell and its font and leave both open. Whatever uses them
// must append the closing font tag and then the closing cell tag, which for title_cell is that of
// a header cell.
const QString info_cell = QStringLiteral("<td><font size=\"2\" face=\"Arial,Helvetica\">");
const QString title_cell = QStringLiteral("<th nowrap bgcolor=\"#404070\"><font size=\"2\" "
                                          "face=\"Arial,Helvetica\" color=\"#FFFFFF\">");
const QString data_cell = QStringLiteral("<td nowrap align=\"Right\"><font size=\"2\" "
                                         "face=\"Arial,Helvetica\" color=\"#000000\">");
constexpr int last_written_col = 12;

} // namespace

// Goes through the source once, character by character, so the ampersand of an entity just added
// is not escaped again. Text that is already escaped would be escaped a second time. The
// apostrophe passes unchanged.
QString html_escape(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            escaped += QStringLiteral("&lt;");
            break;
        case '>':
            escaped += QStringLiteral("&gt;");
            break;
        case '&':
            escaped += QStringLiteral("&amp;");
            break;
        case '"':
            escaped += QStringLiteral("&quot;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QStringList html_grid_lines(const core::TextGrid &grid, HtmlGridKind kind,
    const QString &system_name, const QString &group_name, const QString &path, const QDate &date)
{
    // A grid of 20 columns is cut to columns 0 to 12, one of 5 gives 0 to 4. A grid without
    // columns gives -1, and the column loops below do nothing.
    const int last_col = std::min(grid.cols() - 1, last_written_col);
    // The page's fixed head, the table with path and date, and the start of the grid's table. Its
    // last entry is the title "#" for column 0, which is why the title loop starts at 1. The table
    // and the title row stay open until they are closed below.
    QStringList lines = {QStringLiteral("<html>"), QStringLiteral("<head>"),
        QStringLiteral("<title></title>"), QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=\"#FFFFFF\">"),
        QStringLiteral("<font face=\"Arial,Helvetica\" size=\"12\">"),
        QStringLiteral("<b>System:") + html_escape(system_name) + QStringLiteral("</b>"),
        QStringLiteral("<b>Group:") + html_escape(group_name) + QStringLiteral("</b>"),
        QStringLiteral("</font>"), QStringLiteral("<br><br>"), QStringLiteral("<!-- HEADER -->"),
        QStringLiteral("<table border=\"0\" cellspacing=\"1\" cellpadding=\"0\">"),
        QStringLiteral("<tr>"), info_cell + QStringLiteral("<b>Filename:</b></font></td>"),
        info_cell + QStringLiteral("&nbsp;") + html_escape(path) + QStringLiteral("</font></td>"),
        QStringLiteral("</tr>"), QStringLiteral("<tr>"),
        info_cell + QStringLiteral("<b>Date:</b></font></td>"),
        info_cell + QStringLiteral("&nbsp;") + date.toString(QStringLiteral("MM-dd-yyyy"))
            + QStringLiteral("</font></td>"),
        QStringLiteral("</tr>"), QStringLiteral("</table>"), QStringLiteral("<br>"),
        QStringLiteral("<!-- Grid header -->"),
        QStringLiteral("<table border=\"0\" cellspacing=\"2\" cellpadding=\"2\">"),
        QStringLiteral("<tr>"), title_cell + QStringLiteral("<b>#</b>&nbsp;</font></th>")};
    for (int c = 1; c <= last_col; ++c) {
        // The first title stands two blanks in.
        const QString lead = c == 1 ? QStringLiteral("  ") : QString();
        lines << title_cell + QStringLiteral("<b>") + lead + html_escape(grid.title(c))
                + QStringLiteral("</b>&nbsp;</font></th>");
    }
    lines << QStringLiteral("</tr>") << QStringLiteral("<!-- Data -->");
    // Data starts at row 1. A grid with no more than row 0 gives a page with titles and no data
    // rows.
    for (int r = 1; r < grid.rows(); ++r) {
        lines << QStringLiteral("<tr bgcolor=\"#EEEEFF\">");
        for (int c = 0; c <= last_col; ++c) {
            const QString &cell = grid.text(r, c);
            // Column 1 of a channel grid holds the frequency. An empty cell gets no unit, so a
            // blank row does not show a lone "MHz"; other cells end in a non-breaking space, which
            // also keeps empty ones from collapsing.
            const bool unit = c == 1 && kind == HtmlGridKind::Channels && !cell.isEmpty();
            lines << data_cell + html_escape(cell)
                    + (unit ? QStringLiteral("&nbsp;MHz") : QStringLiteral("&nbsp;"))
                    + QStringLiteral("</font></td>");
        }
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>") << QStringLiteral("<hr>")
          << QStringLiteral("<font size=\"2\" face=\"Arial,Helvetica\" color=\"#000000\">"
                            "Created with ZOR-XT by Korvo</font>")
          << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

// A failure is shown to the user here, with the path and the error text, before false is returned.
// The caller needs the result only to decide how to go on.
bool write_html_page(const QString &path, const QStringList &lines)
{
    core::LineWriter writer;
    for (const QString &line : lines)
        writer.add(line);
    const core::TextFileWrite written = core::write_text_file(path, writer.bytes());
    if (!written.ok)
        core::dialogs().message(QStringLiteral("The web page could not be written to ")
            + core::shown_path(path) + QStringLiteral(": ") + written.error);
    return written.ok;
}

} // namespace files
