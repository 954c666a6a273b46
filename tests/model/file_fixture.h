// Helpers of the system-file and profile tests: a main window stand-in that records what it is
// told, and a test base with a temporary environment, a workspace and laid-out record grids.
#pragma once

#include "core/grid_columns.h"
#include "core/model_constants.h"
#include "core/program_options.h"
#include "model/file_session.h"
#include "model/workspace.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "tree_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace test {

// Follows the workspace's edits as the main window does: commits counted, the browser rebuilt.
class RecordingHost : public model::FileHost
{
public:
    explicit RecordingHost(model::Workspace &ws)
        : ws_(ws)
        , listener_(ws.add_edit_listener(
              {[this] { ++commits; }, [this](const model::Edit &) { create_browser_tree(); }}))
    { }
    ~RecordingHost() override { ws_.remove_edit_listener(listener_); }
    RecordingHost(const RecordingHost &) = delete;
    RecordingHost &operator=(const RecordingHost &) = delete;

    void show_status(const QString &text) override { status.append(text); }
    void show_status_bar(const QString &text) override { status_bar.append(text); }
    // The browser lists the data tree's systems in their order, as a rebuild does.
    void create_browser_tree()
    {
        ++browser_builds;
        browser.clear();
        for (const model::DataNode *node : ws_.tv_data.top_level())
            browser.add_top(node->key(), node->text());
    }
    const model::DataTree *browser_tree() const override { return &browser; }
    void system_file_chosen(int system, const QString &path) override
    {
        chosen.append(QString::number(system) + QLatin1Char('=') + path);
    }
    void set_caption(const QString &text) override { caption = text; }
    void clear_loaded_system() override { ++loaded_cleared; }

    QStringList status;
    QStringList status_bar;
    QStringList chosen;
    QString caption;
    int commits = 0;
    int browser_builds = 0;
    int loaded_cleared = 0;
    model::DataTree browser;

private:
    model::Workspace &ws_;
    int listener_;
};

inline QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class FileTest : public ::testing::Test
{
protected:
    void SetUp() override { session.grids.setup(ws.constants(), ws.first_channel_number); }

    // A copy of a fixture in the temporary folder.
    QString copy_fixture(const QString &name)
    {
        const QString target = env.path(name);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(fixture(name), target)) << name.toStdString();
        return target;
    }

    TempEnvironment env;
    ScriptedDialogs dialogs;
    model::Workspace ws;
    model::FileSession session;
    RecordingHost host {ws};
};

} // namespace test
