// Shared pieces of the browser tests: editor windows and a main window that only write each
// call into one log, browsers over small workspaces, and dumps of the browser's nodes.
#pragma once

#include "browser/browser.h"
#include "browser/editors.h"
#include "model/node_keys.h"
#include "model/tree_fixture.h"
#include "model/workspace.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace test {

// Writes each call into a log shared by the editors and the main window.
class CallLog
{
public:
    explicit CallLog(QStringList &log)
        : log_(log)
    { }
    void add(const QString &entry) { log_.append(entry); }
    static QString n(int value) { return QString::number(value); }
    static QString pair(int a, int b) { return n(a) + QLatin1Char('/') + n(b); }
    static QString kind(browser::PageKind kind)
    {
        return kind == browser::PageKind::Channel ? QStringLiteral("FRQ") : QStringLiteral("TID");
    }

private:
    QStringList &log_;
};

class RecordingSystemEditor : public browser::SystemEditor, CallLog
{
public:
    using CallLog::CallLog;
    void commit(int system) override { add(QStringLiteral("sys.commit ") + n(system)); }
    void clear() override { add(QStringLiteral("sys.clear")); }
    void fill(const browser::SystemPanel &panel) override
    {
        add(QStringLiteral("sys.fill ") + panel.name);
    }
    void refresh_later() override { add(QStringLiteral("sys.refresh")); }
};

class RecordingSiteEditor : public browser::SiteEditor, CallLog
{
public:
    using CallLog::CallLog;
    void commit(int system, int site) override
    {
        add(QStringLiteral("site.commit ") + pair(system, site));
    }
    void clear() override { add(QStringLiteral("site.clear")); }
    void fill_frequencies(int system, int site) override
    {
        add(QStringLiteral("site.freq ") + pair(system, site));
    }
    void fill(const browser::SitePanel &panel) override
    {
        add(QStringLiteral("site.fill ") + panel.name);
    }
    void refresh_later() override { add(QStringLiteral("site.refresh")); }
};

class RecordingGroupEditor : public browser::GroupEditor, CallLog
{
public:
    using CallLog::CallLog;
    int shown_channel_page = -1;
    int shown_talkgroup_page = -1;

    void commit_groups(int system) override { add(QStringLiteral("grp.groups ") + n(system)); }
    void commit_rows(int system) override { add(QStringLiteral("grp.rows ") + n(system)); }
    void fill(int system, browser::PageKind page_kind) override
    {
        add(QStringLiteral("grp.fill ") + n(system) + QLatin1Char(' ') + kind(page_kind));
    }
    void fill_panels(int system) override { add(QStringLiteral("grp.panels ") + n(system)); }
    void show_page(int group) override { add(QStringLiteral("grp.page ") + n(group)); }
    void set_group_name(int group, const QString &name) override
    {
        add(QStringLiteral("grp.name ") + n(group) + QLatin1Char(' ') + name);
    }
    int shown_page(browser::PageKind page_kind) const override
    {
        return page_kind == browser::PageKind::Channel ? shown_channel_page : shown_talkgroup_page;
    }
    void append_row(browser::PageKind page_kind, int page) override
    {
        add(QStringLiteral("grp.append ") + kind(page_kind) + QLatin1Char(' ') + n(page));
    }
    void edit_group_names() override { add(QStringLiteral("grp.edit")); }
    void empty_pages() override { add(QStringLiteral("grp.empty")); }
};

class RecordingHost : public browser::BrowserHost, CallLog
{
public:
    using CallLog::CallLog;
    void hide_editors() override { add(QStringLiteral("hide")); }
    // Logged by the old codes: 1 the site editor, 3 the system editor, 7 the group editor.
    void show_editor(core::EditorWindow which) override
    {
        const int code = which == core::EditorWindow::Site ? 1
            : which == core::EditorWindow::System          ? 3
            : which == core::EditorWindow::Group           ? 7
                                                           : 0;
        add(QStringLiteral("show ") + n(code));
    }
    void clear_status_labels() override { add(QStringLiteral("labels")); }
    void clear_system_status() override { add(QStringLiteral("lbl_sys")); }
    void clear_current_grid() override { add(QStringLiteral("grid")); }
};

// The three editors and the main window, logging into one list.
struct RecordingWindows
{
    QStringList log;
    RecordingSystemEditor system {log};
    RecordingSiteEditor site {log};
    RecordingGroupEditor group {log};
    RecordingHost host {log};

    browser::Editors editors() { return {&system, &site, &group}; }
    // The calls so far as one text; the log starts again.
    QString take()
    {
        const QString text = log.join(QStringLiteral("; "));
        log.clear();
        return text;
    }
};

// Every browser node depth first as "key=text" with its images ("key=text|7,8"), children
// indented by two blanks per level.
inline QStringList dump_nodes(const model::DataTree &tree)
{
    return test::dump_lines(tree, [](const model::DataNode &node, int depth) -> QString {
        return QString(depth * 2, QLatin1Char(' ')) + node.key() + QLatin1Char('=') + node.text()
            + QLatin1Char('|') + QString::number(node.image()) + QLatin1Char(',')
            + QString::number(node.selected_image());
    });
}

// The texts of the top-level browser nodes in order.
inline QStringList system_texts(const model::DataTree &tree)
{
    QStringList out;
    for (const model::DataNode *node : tree.top_level())
        out.append(node->text());
    return out;
}

} // namespace test

namespace test {

// A workspace, logging windows and a browser over them.
class BrowserTest : public ::testing::Test
{
protected:
    model::Workspace ws;
    RecordingWindows windows;
    browser::Browser browser {ws, windows.editors(), windows.host};

    void load(const Lines &lines) { add_lines(ws.tv_data, lines); }
    QStringList nodes() const { return dump_nodes(browser.nodes()); }
};

// A browser of its own over a workspace of the lines, built, for one case of a table.
struct FreshBrowser
{
    explicit FreshBrowser(const Lines &lines)
    {
        add_lines(ws.tv_data, lines);
        browser.create_browser_tree();
    }
    model::Workspace ws;
    RecordingWindows windows;
    browser::Browser browser {ws, windows.editors(), windows.host};
};

// Systems of three kinds: 1 conventional, 2 Motorola with three sites, 3 P25 with one site.
inline const Lines &three_systems()
{
    static const Lines lines = {
        {"SYS-001", "SIN,Conventional,Town,5,0,0"},
        {"GRP-001-00", "GIN,type,Fire,.,0"},
        {"GRP-001-01", "GIN,type,Police,.,0"},
        {"SYS-002", "SIN,Motorola,County,.,0,0"},
        {"TRN-002", "TRN,type,False,0,Ignore,False"},
        {"SIT-002-001", "SIF,type,North,.,0,0"},
        {"SIT-002-002", "SIF,type,South,.,0,0"},
        {"SIT-002-003", "SIF,type,East,.,0,0"},
        {"GRP-002-00", "GIN,type,Dispatch,.,0"},
        {"GRP-002-01", "GIN,type,Tac,.,0"},
        {"SYS-003", "SIN,P25 Standard,State,.,0,0"},
        {"SIT-003-001", "SIF,type,Capitol,.,0,0"},
        {"GRP-003-00", "GIN,type,Ops,.,0"},
    };
    return lines;
}

} // namespace test
