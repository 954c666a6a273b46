// The import window hands another family's import to the installed road with its controls by
// name, and shows what the road changed in them.
#include "import_rows.h"
#include "model/workspace.h"
#include "rr/import/import_window.h"
#include "rr/import/other_family_road.h"
#include "support/fake_keychain.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace rr::import;

namespace {

// Runs an import through the window twice, with a road that declines the system and then with one
// that takes it. The road used here counts its runs, keeps a copy of the controls it was given and
// changes two of them by name. A road that declines leaves the import to the window, which adds
// nodes to the workspace; one that takes it adds none here, and its changed controls have to show
// in the window.
class FakeRoad final : public OtherFamilyRoad
{
public:
    explicit FakeRoad(bool takes_all)
        : takes_all_(takes_all)
    { }
    bool takes(int) const override { return takes_all_; }
    bool run(ImportSelection &, WindowControls &controls, model::Workspace &) override
    {
        ++runs;
        seen = controls;
        controls.indexes[QStringLiteral("Combo8")] = 5;
        controls.texts[QStringLiteral("Text2")] = QStringLiteral("changed");
        return true;
    }
    int runs = 0;
    WindowControls seen;

private:
    bool takes_all_;
};

} // namespace

TEST(ImportWindowHandOver, ControlsGoToTheRoadAndWhatItChangedIsShown)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeKeychain keychain;
    model::Workspace ws;
    for (const bool takes : {false, true}) {
        SCOPED_TRACE(takes);
        ImportWindow window(&keychain);
        window.set_workspace(&ws);
        auto road = std::make_unique<FakeRoad>(takes);
        // Taken before the move: the window gets the pointer, and this reference serves for the
        // checks as long as the window lives.
        FakeRoad &fake = *road;
        window.set_other_family_road(std::move(road));
        window.findChild<QCheckBox *>(QStringLiteral("Check21"))->setChecked(true);
        auto *keys = window.findChild<QComboBox *>(QStringLiteral("Combo8"));
        keys->setCurrentIndex(3);
        // Counted anew in each pass, because the first one leaves its nodes in the shared
        // workspace.
        const int nodes = ws.tv_data.count();
        window.import_snapshot(rrimport_test::conventional_selection());
        if (!takes) {
            // This program's own road: the system is added, the road never asked.
            EXPECT_EQ(fake.runs, 0);
            EXPECT_GT(ws.tv_data.count(), nodes);
            continue;
        }
        EXPECT_EQ(fake.runs, 1);
        EXPECT_EQ(ws.tv_data.count(), nodes);
        EXPECT_TRUE(fake.seen.ticked.value(QStringLiteral("Check21")));
        EXPECT_EQ(fake.seen.indexes.value(QStringLiteral("Combo8")), 3);
        // Entry 0 is "None" and entry 1 is key "0", so index 3 stands for key 2 and the road's 5
        // for key 4.
        EXPECT_EQ(fake.seen.entries.value(QStringLiteral("Combo8")).value(1), QStringLiteral("0"));
        EXPECT_EQ(keys->currentIndex(), 5);
        EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("Text2"))->text(),
            QStringLiteral("changed"));
        // The command's own box texts are shown after the road's.
        EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("Text1"))->text(),
            QStringLiteral("Butte"));
    }
}
