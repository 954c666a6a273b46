// What the virtual control knows of the reception: the hand-over fields `ldat(0)` .. `ldat(10)`,
// the busy state, the volume and squelch levels, whether the scanner shows a menu
// (`menu_display`), whether it holds (`hold_active`) and the signal strength (`rssi_level`). Each
// field has its own change signal, sent only when the value changes; the history log, the
// recorder and the mini view listen to them.
#pragma once

#include <QObject>
#include <QString>
#include <array>

namespace scanner::vc {

// The meaning of each `ldat` index.
enum class CallField {
    Talkgroup = 0,
    Frequency = 1,
    SystemName = 2,
    GroupName = 3,
    ChannelName = 4,
    Subtone = 5,
    Mode = 6,
    Nac = 7,
    UnitId = 8,
    ToneA = 9,
    ToneB = 10,
};
inline constexpr int call_field_count = 11;

class ReceptionState : public QObject
{
    Q_OBJECT
public:
    explicit ReceptionState(QObject *parent = nullptr);

    const QString &call_field(int index) const { return call_fields_.at(size_t(index)); }
    const QString &call_field(CallField field) const { return call_field(int(field)); }
    void set_call_field(int index, const QString &text);
    void set_call_field(CallField field, const QString &text) { set_call_field(int(field), text); }

    bool busy() const { return busy_; }
    void set_busy(bool on);
    int volume_level() const { return volume_; }
    void set_volume_level(int level);
    int squelch_level() const { return squelch_; }
    void set_squelch_level(int level);
    bool menu_display() const { return menu_display_; }
    void set_menu_display(bool on);
    bool hold_active() const { return hold_active_; }
    void set_hold_active(bool on);
    int rssi_level() const { return rssi_; }
    void set_rssi_level(int level);
    // While an emergency alert has turned the volume up, the scanner's volume answers leave
    // volume_level alone, so the alert's end restores the level from before.
    bool volume_held() const { return volume_held_; }
    void set_volume_held(bool on) { volume_held_ = on; }

    // Back to the values of a window just opened.
    void clear();

Q_SIGNALS:
    void call_field_changed(int index, const QString &text);
    void busy_changed(bool on);
    void volume_level_changed(int level);
    void squelch_level_changed(int level);
    void menu_display_changed(bool on);
    void hold_active_changed(bool on);
    void rssi_level_changed(int level);
    // The reception answer said the scanner does not receive (or reports nothing at all): what a
    // logger keeps per transmission starts afresh.
    void transmission_ended();

private:
    std::array<QString, call_field_count> call_fields_;
    bool busy_ = false;
    int volume_ = 0;
    int squelch_ = 0;
    bool menu_display_ = false;
    bool hold_active_ = false;
    int rssi_ = 0;
    bool volume_held_ = false;
};

} // namespace scanner::vc
