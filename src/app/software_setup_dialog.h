// The software setup dialog "Software Setup:": the folder for data files, the profile loaded at
// start and the virtual control at start. It edits options 1, 2, 4, 5 and 6 of the program's
// options in memory; the shut-down stores them.
#pragma once

#include "core/program_options.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace app {

// What the dialog shows, taken from and given back to the options.
struct SoftwareSetup
{
    bool use_folder = false; // option 1 "1"
    QString folder; // option 2
    bool autoload = false; // option 4 "1"
    QString profile; // option 5
    bool vc_at_start = false; // option 6 "1"

    static SoftwareSetup from_options(const core::ProgramOptions &options);
    // Option 1 becomes "1" or "0", options 4 and 6 "1" or ""; the paths are stored as they are.
    void store(core::ProgramOptions &options) const;
};

// The software setup dialog (frm_softset).
class SoftwareSetupDialog : public QDialog
{
    Q_OBJECT
public:
    // Filled from the program's options, which Ok changes.
    explicit SoftwareSetupDialog(core::ProgramOptions &options, QWidget *parent = nullptr);

    SoftwareSetup shown() const;

    // The buttons' work, also reachable without a click.
    void browse_folder(); // Command5(0) "..."
    void default_folder(); // Command3 "Default"
    void choose_profile(); // Command4 "..."
    void clear_profile(); // Command2 "Clear"
    void ok(); // SonicClick1: store the options and close
    // SonicClick2 "Cancel" rejects the dialog; nothing is stored.

private:
    void set_path(QLabel *label, const QString &text);

    core::ProgramOptions &options_;
    QCheckBox *use_folder_ = nullptr; // Check2
    QLabel *folder_ = nullptr; // Label6(0)
    QCheckBox *autoload_ = nullptr; // Check1
    QLabel *profile_ = nullptr; // Label6(2)
    QCheckBox *vc_at_start_ = nullptr; // Check4
};

} // namespace app
