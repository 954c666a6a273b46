// The road of an import for another scanner family: after the Import command's common checks,
// the family's model code and the import's kind choose the checks, messages and converters that
// run, in order, and what the command sets afterwards. The choice is a plan of steps, made
// without side effects; running it calls the converters through an interface, so the program
// binds them to its converters and tests record them.
#pragma once

#include "rr/import/other_families/family_import.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace rr::import::other {

// The converters as a road calls them, and the two calls it makes on the main window.
class Converters
{
public:
    virtual ~Converters() = default;

    virtual void create_data245(FamilyImport &f, int dmr_one_freq) = 0;
    virtual void create_site245(
        FamilyImport &f, int site_row, const QString &site_name, bool rebanded, bool splinter) = 0;
    virtual void import_conventional_245(FamilyImport &f) = 0;
    virtual void create_data330(FamilyImport &f, int &system_index) = 0;
    virtual void import_conventional_330(FamilyImport &f) = 0;
    virtual void create_site330(FamilyImport &f, int &system_index, const QString &site_name) = 0;
    virtual void create_site330s(FamilyImport &f, int system_index) = 0;
    virtual void create_site1030(FamilyImport &f) = 0;
    virtual void create_data500(FamilyImport &f, bool rebanded) = 0;
    virtual void count_cc_500(FamilyImport &f) = 0;
    virtual void create_site500(
        FamilyImport &f, int first, int second, const QString &site_name) = 0;
    virtual void import_conventional_500(FamilyImport &f) = 0;
    virtual void build_group_numbers_250(FamilyImport &f) = 0;
    virtual void create_site250(FamilyImport &f) = 0;
    virtual void create_data250(FamilyImport &f) = 0;
    virtual void import_conventional_250(FamilyImport &f) = 0;
    virtual void import_conventional_433(FamilyImport &f) = 0;
    virtual void create_data96(FamilyImport &f) = 0;
    virtual void create_site96(FamilyImport &f) = 0;
    virtual void import_conventional_into_banks(FamilyImport &f) = 0;
    virtual void import_conventional_83(FamilyImport &f) = 0;
    // The main window rebuilds its browser tree from the data tree (create_browser_tree).
    virtual void create_browser_tree() = 0;
    // The main window's object count (count_objects); this program's main window has none.
    virtual void count_objects() = 0;
};

// What a road calls, by name.
enum class Converter {
    create_data245,
    create_site245,
    import_conventional_245,
    create_data330,
    import_conventional_330,
    create_site330,
    create_site330s,
    create_site1030,
    create_data500,
    count_cc_500,
    import_conventional_500,
    build_group_numbers_250,
    create_site250,
    create_data250,
    import_conventional_250,
    import_conventional_433,
    create_data96,
    create_site96,
    import_conventional_into_banks,
    import_conventional_83,
    create_browser_tree,
    count_objects,
};

struct Step
{
    enum class Op {
        Message, // an OK box with `text` under `title` ("" the program's title)
        Stop, // the command ends here, without the closing steps
        SetNewSystemIndex, // new_system_index = value
        SetSiteFreqCount, // site_freq_count = value
        SetCcLastIndex, // cc_last_index = value
        Call, // the converter, with the site arguments where it takes them
        Model0Copies, // the copies of a model-0 system by cc_last_index, asked for when more than
                      // one
        EnableTimer, // the family editor's Timer1 starts
        Closing, // data_changed; for code 101 without a bank the reminder
    };
    Op op = Op::Message;
    QString text;
    QString title;
    int value = 0;
    Converter converter = Converter::create_data245;
    int site_row = 0; // 1-based row of ListView4
    QString site_name;
    bool rebanded = false;
    bool splinter = false;
    QStringList site_texts; // Model0Copies: the ticked sites' row texts, in list order
};
using Plan = std::vector<Step>;

// The road of the model code and import kind over the window as it stands after the command's
// common checks; `node_count` is the data tree's. Empty for this program's own code.
Plan road_plan(const FamilyImport &f, int node_count);

// Runs the plan: messages through core::dialogs(), converters in order. False when a check or
// an answer stopped the import before its closing steps.
bool run_road(const Plan &plan, FamilyImport &f, Converters &converters);

} // namespace rr::import::other
