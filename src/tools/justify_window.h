// The justify and case dialog `frm_justify`: the record kinds to treat and, by its mode, the
// alignment or the case to give their names; Apply runs the pass over the whole data tree.
#pragma once

#include "tools/justify.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QRadioButton;

namespace tools {

class JustifyWindow : public QDialog
{
    Q_OBJECT
public:
    JustifyWindow(model::Workspace &ws, JustifyMode mode, QWidget *parent = nullptr);

    void apply(); // Command3: jus2 or jus4 by the mode
    void ok(); // Command1: Apply, a beep, then closes

private:
    model::Workspace &ws_;
    JustifyMode mode_;
    std::array<QCheckBox *, name_kind_count> kinds_ {};
    std::array<QRadioButton *, 3> alignments_ {}; // Option1
    std::array<QRadioButton *, 4> cases_ {}; // Option2
};

} // namespace tools
