// The browser pane on the left of the main window: the browser tree with its caption, the add
// buttons below it, and the splitter by which the user sets the pane's width. Sizes follow the
// pane's own rules in twips.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QFrame;
class QPushButton;
class QToolButton;

namespace browser {
class BrowserView;
}

namespace app {

class BrowserPane : public QWidget
{
    Q_OBJECT
public:
    // Below this height or width (twips) a resize leaves the controls where they were.
    static constexpr int min_layout_size = 500;

    explicit BrowserPane(QWidget *parent = nullptr);

    browser::BrowserView *tree() const { return tree_; }
    // The "E" (0) and "C" (1) buttons that expand and collapse the whole browser.
    QToolButton *fold_button(int index) const { return fold_buttons_.value(index); }
    // "System", "Site", "Group", then "Conv", "Mot", "P25", "TRBO", "DMR".
    const QList<QPushButton *> &add_buttons() const { return add_buttons_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void lay_out();

    QLabel *caption_ = nullptr; // Label3(0)
    QLabel *close_mark_ = nullptr; // Label3(1)
    QFrame *line_ = nullptr; // Line1
    QList<QToolButton *> fold_buttons_; // Command9(0..1)
    browser::BrowserView *tree_ = nullptr; // TreeView2
    QLabel *add_label_ = nullptr; // Label4
    QList<QPushButton *> add_buttons_; // cmd_add(0..7)
    QWidget *selection_panel_ = nullptr; // Picture6
};

// The splitter along the pane's right edge. It reports the pointer's X in twips relative to
// itself while a button is held and when it is released.
class Sizer : public QWidget
{
    Q_OBJECT
public:
    explicit Sizer(QWidget *parent = nullptr);

Q_SIGNALS:
    void mouse_moved(Qt::MouseButtons buttons, int x_twips);
    void mouse_released(Qt::MouseButton button, int x_twips);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace app
