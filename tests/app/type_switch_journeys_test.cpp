// Journeys through a change of a system's type: the group pages show channels for a conventional
// system and talkgroups for a trunked one, and a change converts no record. Whatever group was
// shown before, the system keeps its own records and never takes another system's; where its
// records cannot be shown as the new kind, the change asks first, names them and says what the
// save will write, and "No" keeps the type. Each ends with the save and the files opened again.
#include "journey_fixture.h"

#include "support/fake_scanner.h"

#include <QComboBox>
#include <QFile>

namespace {

QString channel_line(int row, const char *frequency, const char *tag)
{
    return QStringLiteral(R"([C-CHAN],%1,"%2","%3","FM","","","Off","","Off","","Off","","","","",)"
                          R"("","Off","","All","","","Off","On","Off","Auto","Off","","","","","")")
        .arg(row)
        .arg(QLatin1String(frequency), QLatin1String(tag));
}

QString talkgroup_line(int row, const char *id, const char *tag)
{
    return QStringLiteral(R"([T-CHAN],%1,"%2","%3","Off","","","Off","","Off","On","Off","Auto",)"
                          R"("All","","","Off","","","")")
        .arg(row)
        .arg(QLatin1String(id), QLatin1String(tag));
}

const QString trunk_line =
    QStringLiteral("[TRNDATA],TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,"
                   "Auto,Custom,00000000,1,2,3,4,5,6,7,8,9,10,False,Off,On,,0");
const QString system_fields =
    QStringLiteral(",None,0,0,2,0,rsv,rsv,rsv,rsv,None,All On,rsv,rsv,rsv,rsv,rsv,,0,0,400");

// A conventional system "County": one group "Units" of five channels C1 to C5.
QStringList county_lines()
{
    QStringList lines {QStringLiteral("[SYSDATA],SIN,Conventional,County") + system_fields,
        trunk_line, QStringLiteral("[C-BANK],0,Units,None,0,,,0,1")};
    const char *frequencies[] = {"154.1000", "154.2000", "154.3000", "154.4000", "154.5000"};
    const char *tags[] = {"C1", "C2", "C3", "C4", "C5"};
    for (int r = 0; r < 5; ++r)
        lines << channel_line(r + 1, frequencies[r], tags[r]);
    return lines;
}

// A Motorola system "Metro": one group "Ops" of the talkgroups 1001 "PD" and 2002 "FD".
QStringList metro_lines()
{
    return {QStringLiteral("[SYSDATA],SIN,Motorola,Metro") + system_fields, trunk_line,
        QStringLiteral("[T-BANK],0,Ops,None,0,,,0,1"), talkgroup_line(1, "1001", "PD"),
        talkgroup_line(2, "2002", "FD")};
}

// The question before the change, for a system whose one group holds the records.
QString question(const char *system, const char *type, const char *shows, const char *group,
    int count, const char *hidden)
{
    return QStringLiteral("Changing the type converts no channel or talkgroup. As \"%1\", the "
                          "system \"%2\" shows %3 only, of which it holds none, and these %4 of "
                          "it cannot be shown:\ngroup 0 \"%5\": %6 %4\n\nSaved as \"%1\", its "
                          "groups are written without these %4. Change the type to \"%1\"?")
        .arg(QLatin1String(type), QLatin1String(system), QLatin1String(shows),
            QLatin1String(hidden), QLatin1String(group), QString::number(count));
}

class TypeSwitchJourney : public Journey
{
protected:
    // The lines of a system file that hold records, without the file's head.
    static QStringList record_lines(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QStringList found;
        for (const QString &line : QString::fromLatin1(file.readAll()).split("\r\n")) {
            if (line.startsWith(QLatin1String("[SYSDATA]"))
                || line.startsWith(QLatin1String("[TRNDATA]"))
                || line.startsWith(QLatin1String("[C-")) || line.startsWith(QLatin1String("[T-")))
                found << line;
        }
        return found;
    }
    static void write_file(const QString &path, const QStringList &lines)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            (QStringLiteral("ZOR-XT system file\r\n[MDL],x2a\r\n") + lines.join("\r\n") + "\r\n")
                .toLatin1());
    }
    // Open System, once for each file.
    void open_systems(const QStringList &paths)
    {
        for (const QString &path : paths) {
            dialogs.file_names.push_back(path);
            menu("mnu_system(0)");
        }
    }
    // A choice in the system editor's type list, as a click on the item makes it.
    void choose_type(const char *type)
    {
        auto *box = system_editor()->findChild<QComboBox *>(QStringLiteral("cmb_systype"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        const int index = box->findText(QString::fromLatin1(type));
        ASSERT_GE(index, 0) << type;
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    QString shown_type() const
    {
        return system_editor()
            ->findChild<QComboBox *>(QStringLiteral("cmb_systype"))
            ->currentText();
    }
    // The records under the system's first group: the kind and alpha tag of each.
    QStringList group_rows(int system) const
    {
        QStringList rows;
        if (const model::DataNode *group = w->workspace().tv_data.node(model::group_key(system, 0)))
            for (const model::DataNode *child : group->children())
                rows << child->text().left(3) + QLatin1Char(' ') + child->text().section(',', 2, 2);
        return rows;
    }
};

// One direction of the change: the other system's group is shown last, then this system's type
// is changed and the user answers the question.
struct Change
{
    const char *name;
    int changed; // the system whose type changes: 1 County, 2 Metro
    const char *type;
    const char *shows;
    const char *hidden;
    core::Answer answer;
};

} // namespace

// County (conventional, C1-C5) and Metro (Motorola, PD and FD) are open. The other system's group
// is shown, this system's type changed, County and Metro shown in turn, Quick Save: the changed
// system's file holds its own group, with none of the other system's rows. "Yes" writes it without
// the records the new type cannot show, as the question said; "No" keeps the type and its rows.
TEST_P(TypeSwitchJourney, AChangedTypeNeverTakesAnotherSystemsRows)
{
    const Change changes[] = {
        {"Metro to Conventional", 2, "Conventional", "channels", "talkgroups", core::Answer::Yes},
        {"Metro kept", 2, "Conventional", "channels", "talkgroups", core::Answer::No},
        {"County to Motorola", 1, "Motorola", "talkgroups", "channels", core::Answer::Yes},
        {"County kept", 1, "Motorola", "talkgroups", "channels", core::Answer::No},
    };
    const QString county = env.path(QStringLiteral("county.rsf"));
    const QString metro = env.path(QStringLiteral("metro.rsf"));
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        write_file(county, county_lines());
        write_file(metro, metro_lines());
        start_program();
        open_systems({county, metro});
        const int other = 3 - change.changed;
        const QStringList own_lines = change.changed == 1 ? county_lines() : metro_lines();
        const QStringList other_lines = change.changed == 1 ? metro_lines() : county_lines();
        const QStringList own_rows = group_rows(change.changed);
        const QStringList other_rows = group_rows(other);
        ASSERT_EQ(own_rows.size(), change.changed == 1 ? 5 : 2);

        click_node(model::group_key(other, 0));
        click_node(model::system_key(change.changed));
        dialogs.clear();
        dialogs.answers = {change.answer};
        choose_type(change.type);
        const bool yes = change.answer == core::Answer::Yes;
        EXPECT_EQ(dialogs.messages(),
            QStringList {question(change.changed == 1 ? "County" : "Metro", change.type,
                change.shows, change.changed == 1 ? "Units" : "Ops", change.changed == 1 ? 5 : 2,
                change.hidden)});
        ASSERT_FALSE(dialogs.calls.empty());
        EXPECT_EQ(dialogs.calls.front().default_button, core::Answer::No);
        EXPECT_EQ(
            shown_type(), yes ? change.type : (change.changed == 1 ? "Conventional" : "Motorola"));
        click_node(model::system_key(other));
        click_node(model::system_key(change.changed));
        dialogs.clear();
        menu("mnu_system(5)"); // Quick Save All Systems
        EXPECT_EQ(dialogs.messages(), QStringList {});

        const QString own_path = change.changed == 1 ? county : metro;
        const QString other_path = change.changed == 1 ? metro : county;
        QStringList expected = own_lines;
        if (yes) {
            // The new type, the group and none of the rows it cannot show.
            expected[0].replace(change.changed == 1 ? "Conventional" : "Motorola", change.type);
            expected = expected.mid(0, 3);
            expected[2].replace(change.changed == 1 ? "[C-BANK]" : "[T-BANK]",
                change.changed == 1 ? "[T-BANK]" : "[C-BANK]");
        }
        EXPECT_EQ(
            record_lines(own_path).join('\n').toStdString(), expected.join('\n').toStdString());
        EXPECT_EQ(record_lines(other_path).join('\n').toStdString(),
            other_lines.join('\n').toStdString());

        // Opened again, each system holds what its file holds.
        journey::end(w);
        start_program();
        open_systems({county, metro});
        EXPECT_EQ(group_rows(change.changed), yes ? QStringList {} : own_rows);
        EXPECT_EQ(group_rows(other), other_rows);
        EXPECT_EQ(record(model::system_key(change.changed)).section(',', 1, 1),
            yes ? change.type : (change.changed == 1 ? "Conventional" : "Motorola"));
        journey::end(w);
    }
}

// Read from the scanner: a conventional system "Fire" (channels "Ch 1", "Ch 2") and an LTR system
// "Trunk" (talkgroups "Car 1", "Car 2"). Fire's group shown, Trunk changed to "Conventional" and
// "Yes" to the question, Fire and Trunk shown in turn, the profile saved and opened again: Trunk's
// group holds none of Fire's channels, and Fire keeps its own.
TEST_P(TypeSwitchJourney, AfterAReadAChangedTypeTakesNoOtherSystemsChannels)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    test::FakeSystem fire {5, QStringLiteral("Fire"), QStringLiteral("CNV")};
    test::FakeGroup dispatch;
    dispatch.index = 100;
    dispatch.name = QStringLiteral("Dispatch");
    for (int c = 1; c <= 2; ++c) {
        test::FakeChannel channel;
        channel.index = 100 + c;
        channel.name = QStringLiteral("Ch %1").arg(c);
        channel.frequency = QStringLiteral("0%1").arg(1540000 + 100 * c);
        dispatch.channels.push_back(channel);
    }
    fire.groups = {dispatch};
    test::FakeSystem trunk {200, QStringLiteral("Trunk"), QStringLiteral("LTR")};
    test::FakeGroup units;
    units.index = 300;
    units.name = QStringLiteral("Units");
    for (int t = 1; t <= 2; ++t) {
        test::FakeTalkgroup talkgroup;
        talkgroup.index = 300 + t;
        talkgroup.name = QStringLiteral("Car %1").arg(t);
        talkgroup.tgid = QStringLiteral("10%1").arg(t);
        units.talkgroups.push_back(talkgroup);
    }
    trunk.groups = {units};
    fake.systems = {fire, trunk};

    start_program();
    w->port_settings().port_path = fake.device();
    w->port_settings().baud_rate = 57600;
    journey::read_all_systems(*w);
    ASSERT_EQ(w->workspace().tv_data.top_level().size(), size_t(2));
    const QStringList fire_rows = group_rows(1);
    ASSERT_EQ(fire_rows.size(), 2);
    ASSERT_EQ(group_rows(2).size(), 2);
    EXPECT_TRUE(record(model::system_key(2)).startsWith("SIN,LTR,Trunk,"));

    click_node(model::group_key(1, 0));
    click_node(model::system_key(2));
    dialogs.clear();
    dialogs.answers = {core::Answer::Yes};
    choose_type("Conventional");
    EXPECT_EQ(dialogs.messages(),
        QStringList {question("Trunk", "Conventional", "channels", "Units", 2, "talkgroups")});
    click_node(model::system_key(1));
    click_node(model::system_key(2));
    click_node(model::group_key(2, 0));
    EXPECT_EQ(groups()->channel_grid(0)->text(1, 1), "");

    save_close_reopen();
    EXPECT_TRUE(record(model::system_key(2)).startsWith("SIN,Conventional,Trunk,"));
    EXPECT_EQ(group_rows(2), QStringList {});
    EXPECT_EQ(group_rows(1), fire_rows);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TypeSwitchJourney, ::testing::Values(QSize(1024, 768)),
    [](const ::testing::TestParamInfo<QSize> &info) {
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });
