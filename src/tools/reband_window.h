// The rebanding calculator `frm_reband`: a band (start and stop in MHz), a shift and a scope.
// Its Apply changes nothing for this scanner family.
#pragma once

#include <QDialog>

namespace tools {

class RebandWindow : public QDialog
{
    Q_OBJECT
public:
    explicit RebandWindow(QWidget *parent = nullptr);

    void apply(); // Command1: no change

protected:
    // Neither Enter nor Esc does anything here.
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tools
