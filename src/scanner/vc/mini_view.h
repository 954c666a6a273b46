// The mini view: a small frameless window above the others that shows the first display lines
// while the virtual control is minimised, with the keys "Hold/Res", "Scan" and "LockOut". Its
// keys press the virtual control's panel keys; its settings live in section "minivc".
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

class QMenu;
class QAction;

namespace scanner::vc {

// Whether the mini view shows: only while the virtual control is minimised with "Show Mini View
// when minimized" ticked, and with AutoHide only while its busy label shows.
bool mini_view_shown(bool minimised, bool show_when_minimised, bool auto_hide, bool busy);

// The mini view (frm_Form1).
class MiniView : public QWidget
{
    Q_OBJECT
public:
    explicit MiniView(QWidget *parent = nullptr);
    ~MiniView() override;

    // What the mini view reads of the virtual control and the key method it calls.
    std::function<bool()> owner_minimised;
    std::function<bool()> show_when_minimised; // Check15
    std::function<void(int)> press_panel_key;
    std::function<void()> restore_owner;

    // Load: position, form and AutoHide from section "minivc"; the timers start.
    void load();
    // Unload: writes the four values of "minivc" and stops the timers.
    void unload();
    // showie: shows the mini view when "Show Mini View when minimized" is ticked.
    void show_if_wanted();
    // changemode: "1" the panel, "2" the strip; any other value changes nothing.
    void set_view_mode(const QString &mode);
    // One tick of the show/hide timer (Timer2).
    void show_hide_tick();
    // Timer1: folds the key row away in the panel form.
    void fold_keys();

    // The line captions (`Label1(0)` .. `Label1(5)`); the strip copies lines 2 and 4.
    void set_line(int index, const QString &text);
    QLabel *line(int index) const { return lines_.at(size_t(index)); }
    // The busy label `Label2` and the red dot `Shape1`.
    void set_busy_shown(bool on);
    bool busy_shown() const { return !busy_label_->isHidden(); }
    void set_call_shown(bool on);
    bool call_shown() const { return !call_dot_->isHidden(); }
    bool auto_hide() const;
    void set_auto_hide(bool on);
    const QString &mode() const { return mode_; }
    // Twips of the mini view (pixels × 15).
    QSize size_twips() const;
    // Close glyphs and the menu's "Close".
    void close_glyph();
    void menu_close();

    QTimer *fold_timer() { return &fold_timer_; }
    QTimer *show_hide_timer() { return &show_hide_timer_; }
    // Intervals: the fold delay (2000), the first show/hide tick (2500) and the later ones (250).
    void set_intervals(int fold_ms, int first_tick_ms, int tick_ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void swap_mode();
    void copy_strip_lines();
    void save_position();
    void resize_twips(int width, int height);

    QWidget *panel_;
    QWidget *strip_;
    std::array<QLabel *, 8> lines_ {};
    QLabel *busy_label_;
    QLabel *call_dot_;
    QLabel *strip_close_glyph_;
    QLabel *panel_close_glyph_;
    QPushButton *hold_button_;
    QPushButton *scan_button_;
    QPushButton *lockout_button_;
    QMenu *menu_;
    QAction *auto_hide_action_;
    QTimer fold_timer_;
    QTimer show_hide_timer_;
    int tick_ms_ = 250;
    QString mode_ = QStringLiteral("1");
    bool dragging_ = false;
    QPoint drag_offset_;
};

} // namespace scanner::vc
