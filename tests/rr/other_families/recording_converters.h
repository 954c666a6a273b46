// Converters that log each call with its arguments, for the tests of the roads.
#pragma once

#include "rr/import/other_families/road.h"

#include <QStringList>
#include <functional>

namespace test {

using rr::import::other::Converters;
using rr::import::other::FamilyImport;

// Logs each call with its arguments and, where the road sets one for it, the window variable.
class RecordingConverters final : public Converters
{
public:
    // Keeps a reference, so the list must outlive the converters. Sharing one list with the
    // dialogs puts messages and calls into a single order.
    explicit RecordingConverters(QStringList &log)
        : log_(log)
    { }
    // The default of 5 is within the 32 of a single copy, so the road asks no question; 33 makes
    // it ask.
    int control_channels = 5; // the cc_last_index count_cc_500 leaves
    // Called after the line is logged, so a test can change the inputs or the state the way a real
    // converter would; left empty, it is skipped.
    std::function<void(FamilyImport &)> on_call;

    // The index is logged as it was on entry, which shows whether the road had reset it to -1
    // before the call.
    void create_data245(FamilyImport &f, int dmr) override
    {
        log(f, QStringLiteral("create_data245(%1) nsi=%2").arg(dmr).arg(f.state.new_system_index));
    }
    void create_site245(
        FamilyImport &f, int row, const QString &name, bool rebanded, bool splinter) override
    {
        log(f,
            QStringLiteral("create_site245(%1,%2,%3,%4)")
                .arg(row)
                .arg(name)
                .arg(int(rebanded))
                .arg(int(splinter)));
    }
    void import_conventional_245(FamilyImport &f) override { log(f, "maak_detemp245"); }
    void create_data330(FamilyImport &f, int &index) override
    {
        log(f,
            QStringLiteral("create_data330(%1) nsi=%2").arg(index).arg(f.state.new_system_index));
        // An arbitrary value for the road to pass on: the next site call must log 4, which proves
        // that the road uses the index handed back.
        index = 4;
    }
    void import_conventional_330(FamilyImport &f) override { log(f, "maak_detemp330"); }
    void create_site330(FamilyImport &f, int &index, const QString &name) override
    {
        log(f, QStringLiteral("create_site330(%1,%2)").arg(index).arg(name));
        // Moves the caller's index on, so two ticked sites log 4 and then 5.
        ++index;
    }
    void create_site330s(FamilyImport &f, int index) override
    {
        log(f, QStringLiteral("create_site330s(%1)").arg(index));
    }
    void create_site1030(FamilyImport &f) override { log_sites(f, "create_site1030"); }
    void create_data500(FamilyImport &f, bool rebanded) override
    {
        log_sites(f, QStringLiteral("create_data500(%1)").arg(int(rebanded)));
    }
    void count_cc_500(FamilyImport &f) override
    {
        // Logs the count before overwriting it, so the line shows the road's starting value and
        // not the result set below.
        log(f, QStringLiteral("count_cc_500 cc=%1").arg(f.state.cc_last_index));
        f.state.cc_last_index = control_channels;
    }
    void create_site500(FamilyImport &f, int a, int b, const QString &name) override
    {
        log(f, QStringLiteral("create_site500(%1,%2,%3)").arg(a).arg(b).arg(name));
    }
    void import_conventional_500(FamilyImport &f) override { log(f, "maak_detemp500"); }
    void build_group_numbers_250(FamilyImport &f) override { log(f, "build_groupienumbers250"); }
    void create_site250(FamilyImport &f) override { log_sites(f, "create_site250"); }
    void create_data250(FamilyImport &f) override { log(f, "create_data250"); }
    void import_conventional_250(FamilyImport &f) override { log(f, "maak_detemp250"); }
    void import_conventional_433(FamilyImport &f) override { log(f, "maak_detemp433"); }
    void create_data96(FamilyImport &f) override { log(f, "create_data96"); }
    void create_site96(FamilyImport &f) override { log_sites(f, "create_site96"); }
    void import_conventional_into_banks(FamilyImport &f) override { log(f, "maak_detemp"); }
    void import_conventional_83(FamilyImport &f) override { log(f, "maak_detemp83"); }
    // This and count_objects get no import to pass on, so they write to the list directly and
    // on_call doesn't run for them.
    void create_browser_tree() override { log_ << "create_browser_tree"; }
    void count_objects() override { log_ << "count_objects"; }

private:
    QStringList &log_;
    void log(FamilyImport &f, const QString &line)
    {
        log_ << line;
        if (on_call)
            on_call(f);
    }
    // For converters that depend on the site frequency count: the added value shows what the road
    // had set by the time of the call, for example "create_site96 sfc=0".
    void log_sites(FamilyImport &f, const QString &line)
    {
        log(f, line + QStringLiteral(" sfc=%1").arg(f.state.site_freq_count));
    }
};

} // namespace test
