// The quick-key picker of the system and site editors: the strip "EasyPick QuickKey" and, shown
// while the strip is pointed at, a panel of 100 key labels coloured by how many systems and sites
// use each key, the chosen key framed; a double-click on a key chooses it.
#pragma once

#include <QFrame>
#include <array>
#include <functional>

class QLabel;

namespace editors {

class QuickKeyPicker : public QFrame
{
    Q_OBJECT
public:
    // The strip `Picture7`; its panel `Picture6` floats over `panel_host`, below the strip.
    QuickKeyPicker(QWidget *panel_host, QWidget *parent);

    // Colours the keys by their counts and frames the chosen key (-1: none). The colours reach
    // the labels when the panel shows: a hundred style sheets cost, and the panel is mostly hidden.
    // The key labels themselves are made when the panel first shows or a key is asked for.
    void show_counts(const std::array<int, 101> &counts, int chosen);
    // The mouse moving over the area (the window's background, a page) hides the panel.
    void hide_over(QWidget *area);
    void show_panel();
    void hide_panel();

    std::function<void(int key)> key_chosen;
    // The strip was pointed at (the panel shows).
    std::function<void()> pointed;
    QLabel *key_label(int key);
    QWidget *panel() const { return panel_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The strip is pointed at: the panel shows.
    void strip_pointed();
    // Gives the labels the colours and frame of the last counts, unless they have them.
    void apply_counts();
    // Puts the hundred key labels where their place was held.
    void build_keys();

    QWidget *host_;
    QFrame *panel_ = nullptr;
    QLabel *caption_ = nullptr;
    QLabel *arrow_ = nullptr;
    QWidget *keys_place_ = nullptr; // holds the keys' room until they are made
    QList<QWidget *> hide_areas_;
    std::array<QLabel *, 100> keys_ {};
    std::array<int, 101> counts_ {};
    int chosen_ = -1;
    bool counts_pending_ = false;
};

} // namespace editors
