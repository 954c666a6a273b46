// A profile with any content, beside two system files it may name: it loads or is refused, and
// whatever it lists, the data tree stays whole. The profile is read from memory.
#include "model/file_session.h"
#include "model/profiles.h"
#include "model/workspace.h"
#include "support/fuzz_support.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::setup();
    for (const char *name : {"fire.rsf", "metro.rsf"}) {
        const QString target = fuzz::scratch_path(QLatin1String(name));
        QFile::remove(target);
        fuzz::require(
            QFile::copy(QStringLiteral(ZOR_FIXTURES_DIR "/") + QLatin1String(name), target),
            "the system files beside the profile are in place", target);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    // One file session for every input, its grids laid out once, as the program keeps one.
    static model::FileSession *session = [] {
        auto *made = new model::FileSession; // lives as long as the process
        const model::Workspace ws;
        made->grids.setup(ws.constants(), ws.first_channel_number);
        return made;
    }();
    model::Workspace ws;
    model::FileHost host;
    // The profile is read from memory under the name of a file beside the two system files.
    model::load_profile_text(ws, *session, fuzz::scratch_path(QStringLiteral("input.pfl")),
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), host);
    for (const model::DataNode *node : ws.tv_data.nodes())
        fuzz::require(ws.tv_data.node(node->key()) == node, "every node is found by its key");
    return 0;
}
