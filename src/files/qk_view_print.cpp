/*
 * Prints three reports through a PrintLayout, each opened by the same header. The system overview
 * reads the records themselves and counts its lines to break pages, while the group overview and
 * the page of ten lists print the lists they are handed. A layout still being edited therefore
 * shows in the system overview only once it has been written to the records.
 */
#include "files/qk_view_print.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "files/print_bank_grid.h"
#include "model/table_rebuild.h"

#include <algorithm>

namespace files {

namespace {

constexpr double quick_key_font_size = 8.25;

void print_header(PrintLayout &out, const QDate &date)
{
    out.set_font_size(quick_key_font_size);
    out.set_x(0);
    out.set_y(0);
    out.print(
        QStringLiteral("Zorvane for Dizizu ") + QStringLiteral(" - ") + print_short_date(date));
    out.print();
}

// The record's key field names key k.
bool on_key(const QString &field, int k)
{
    // The no-key test comes first, so that an empty field or "." cannot be listed under key 0
    // through the number it happens to read as.
    return !is_no_quick_key(field) && core::leading_number(field) == double(k);
}

// Prints the system overview while keeping count of the lines on the page. The count starts at 2
// for the title and the rule; the lines of print_header are not in it.
class SystemOverview
{
public:
    SystemOverview(PrintLayout &out)
        : out_(out)
    { }

    void title()
    {
        out_.print({PrintItem {1, QStringLiteral("Quickkey Overview:")}});
        out_.rule();
    }
    void key_line(int k)
    {
        out_.print({PrintItem {1, QStringLiteral("Quickkey: ") + QString::number(k)}});
        ++lines_;
    }
    // An entry under key k; a full page continues on the next under the same key.
    void entry(const QString &text, int k)
    {
        out_.print({PrintItem {1, text}});
        ++lines_;
        // The count passes 70 on the 69th line after the title. The repeated key line then brings
        // it to 3 on the new page.
        if (lines_ > overview_lines_per_page) {
            next_page();
            key_line(k);
        }
    }
    void end_key()
    {
        out_.print();
        ++lines_;
        // No key line is repeated here, since the next key prints its own.
        if (lines_ > overview_lines_per_page)
            next_page();
    }

private:
    void next_page()
    {
        out_.new_page();
        title();
        lines_ = 2;
    }

    PrintLayout &out_;
    int lines_ = 2;
};

} // namespace

void print_system_key_overview(PrintLayout &out, model::Workspace &ws, const QDate &date)
{
    print_header(out, date);
    // The recount must come before the loop, which skips keys by these counts.
    model::count_quick_keys(ws);
    SystemOverview overview(out);
    overview.title();
    for (int k = 0; k < 100; ++k) {
        if (ws.quick_key_counts[size_t(k)] < 1)
            continue;
        overview.key_line(k);
        // The tree is walked once for each key in use, which orders the printout by key and,
        // within a key, by place in the tree.
        for (const model::DataNode *node : ws.tv_data.nodes()) {
            if (!node->key().startsWith(QLatin1String("SYS-")))
                continue;
            const QString &line = node->text();
            if (line.startsWith(QLatin1String("SIN,Conventional"))) {
                if (on_key(core::field_of(line, 3), k))
                    overview.entry(core::field_of(line, 2), k);
                continue;
            }
            // A trunked system is listed by its sites only.
            for (const model::DataNode *child : node->children()) {
                if (child->key().startsWith(QLatin1String("SIT-"))
                    && on_key(core::field_of(child->text(), 3), k))
                    overview.entry(QStringLiteral("Site: ") + core::field_of(child->text(), 2), k);
            }
        }
        overview.end_key();
    }
}

void print_group_key_overview(PrintLayout &out, const QuickKeyLists &lists, const QDate &date)
{
    print_header(out, date);
    for (int list = 0; list < 10; ++list) {
        if (lists[size_t(list)].empty())
            continue;
        out.print({PrintItem {
            1, QStringLiteral("Group Quickkey: ") + QString::number(list < 9 ? list + 1 : 0)}});
        for (const QuickKeyItem &item : lists[size_t(list)])
            out.print(item.text);
    }
}

void print_key_lists_page(
    PrintLayout &out, const QuickKeyLists &lists, const QString &selector_text, const QDate &date)
{
    print_header(out, date);
    out.print(QStringLiteral("QuickKeys for: ") + selector_text);
    out.print();
    for (int block = 0; block < 2; ++block) {
        const int first = 5 * block;
        // The longest of the five lists sets the number of rows; shorter ones are filled up with
        // empty texts.
        size_t rows = 0;
        for (int c = 0; c < 5; ++c)
            rows = std::max(rows, lists[size_t(first + c)].size());
        const auto column = [](int c) { return 2 + 25 * c; };

        out.set_y(out.y() + 100);
        out.rule();
        std::vector<PrintItem> titles;
        for (int c = 0; c < 5; ++c)
            titles.push_back(
                PrintItem {column(c), QStringLiteral("QuicKey %1:").arg(first + c + 1)});
        out.print(titles);
        out.set_y(out.y() + 100);
        out.rule();
        // Entries count from 1; row 0 holds none.
        for (size_t r = 0; r <= rows; ++r) {
            std::vector<PrintItem> row;
            for (int c = 0; c < 5; ++c) {
                const auto &list = lists[size_t(first + c)];
                row.push_back(PrintItem {
                    column(c), r >= 1 && r <= list.size() ? list[r - 1].text : QString()});
            }
            out.print(row);
            // This holds for row 0 as well, so a gap follows the empty row and then every tenth
            // entry.
            if (r % 10 == 0)
                out.print();
        }
    }
    out.set_y(out.y() + 100);
    out.rule();
    out.print();
    out.print();
}

} // namespace files
