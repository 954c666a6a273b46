// The splash window shown while the main window builds itself: the product name, what it programs
// and its version. It stays above every window and closes itself after 2.5 seconds or at a click.
#pragma once

#include <QWidget>

class QTimer;

namespace ui {

// The splash window (frm_Splash).
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int close_after_ms = 2500;

    // Texts from core::xt_constants(). The window deletes itself when it closes.
    explicit SplashWindow(QWidget *parent = nullptr);

    // Shows the window and has it painted before the caller goes on (a platform that exposes a
    // window as it is shown has painted it already).
    void show_at_once();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *timer_ = nullptr;
    bool painted_ = false;
};

} // namespace ui
